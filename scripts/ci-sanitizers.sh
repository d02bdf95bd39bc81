#!/usr/bin/env bash
# CI: the test suite under the sanitizers. "asan": every test built with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan) and run. "tsan": the serial tests and the window's tests (ctest -R
# 'serial|ui': the threads of the serial link and the window's event loop) built with ThreadSanitizer
# (build-tsan) and run; none yet is no failure. No argument runs both, in that order.
# Any sanitizer report fails the test it comes from. ASAN_BUILD_DIR and TSAN_BUILD_DIR choose other
# build directories.
# Warnings are not errors here (ZN580_WERROR stays off): these builds compile the same sources with the same
# g++ as the test stage, where warnings are errors, and what they add is g++'s view of its own
# instrumentation (-Wtsan, and flow warnings that change with -fsanitize at -O2), not of the code; failing on
# it would stop the sanitizers from running the suite at all.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

root=$PWD
jobs=$(nproc)
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Qt is not instrumented, so ThreadSanitizer cannot see its locks and waits (futexes): what Qt's own code
# does through the intercepted calls (free, memcpy, pthread) is left unchecked, or every thread Qt starts and
# joins would report races inside Qt. Races between our own accesses are still reported.
# After a test has started a child process (pdftotext in the report's tests; the child only runs exec),
# ThreadSanitizer counts the test process as forked while multi-threaded and kills it at the next thread it
# starts (die_after_fork), so every test class after that one would die: die_after_fork=0 lets them run.
export TSAN_OPTIONS="ignore_noninstrumented_modules=1:halt_on_error=1:second_deadlock_stack=1:die_after_fork=0"

asan() {
  local dir=${ASAN_BUILD_DIR:-build-asan}
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZN580_SANITIZE=address,undefined -DZN580_BUILD_BENCH=OFF >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

tsan_tests='serial|ui'
tsan() {
  local dir=${TSAN_BUILD_DIR:-build-tsan}
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZN580_SANITIZE=thread -DZN580_BUILD_BENCH=OFF >/dev/null
  # Each test is an executable of its own name (tests/CMakeLists.txt): build only those that will run.
  local tests
  mapfile -t tests < <(ctest --test-dir "$dir" -N -R "$tsan_tests" | sed -n 's/^ *Test *#[0-9]*: *//p')
  if [ ${#tests[@]} -eq 0 ]; then
    echo "no tests matching '$tsan_tests': nothing to run under ThreadSanitizer"
    return 0
  fi
  cmake --build "$dir" -j"$jobs" --target "${tests[@]}"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" -R "$tsan_tests"
}

case "${1:-all}" in
  asan) asan ;;
  tsan) tsan ;;
  all) asan; tsan ;;
  *) echo "usage: $0 [asan|tsan]" >&2; exit 2 ;;
esac
