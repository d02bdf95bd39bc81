#!/usr/bin/env bash
# CI: builds the fuzz targets (tests/fuzz) with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (build-fuzz), then runs each for FUZZ_SECONDS (60) on a copy of its seed
# inputs, so nothing is written into the repository. A target that fails shows its report and the input
# that made it fail, keeps its work directory, and fails the run; the other targets still run.
# FUZZ_BUILD_DIR chooses another build directory. Warnings are errors: clang's warnings come from the
# source alone, whatever the sanitizers, so a warning here is one in the code.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

dir=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Debian installs the symbolizer under llvm-14 only; without it reports carry bare addresses.
if ! command -v llvm-symbolizer >/dev/null && [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi

targets=()
for source in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZN580_FUZZ=ON -DZN580_SANITIZE=address,undefined \
  -DZN580_WERROR=ON -DZN580_BUILD_TESTS=OFF -DZN580_BUILD_BENCH=OFF -DZN580_BUILD_UI=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}"

work=$(mktemp -d "${TMPDIR:-/tmp}/zn580-fuzz.XXXXXX")
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus" "$work/$t/artifacts"
  if [ -d "tests/fuzz/corpus/$t" ]; then cp -R "tests/fuzz/corpus/$t/." "$work/$t/corpus/"; fi
  start=$SECONDS
  if "$dir/tests/fuzz/$t" "$work/$t/corpus" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
       -print_final_stats=1 -artifact_prefix="$work/$t/artifacts/" >"$work/$t/log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t/log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$t/log")
    cover=$(grep -o 'cov: [0-9]*' "$work/$t/log" | tail -n 1 || true)
    echo "$t: ok after $((SECONDS - start)) s, $runs runs ($rate/s), $cover"
    rm -rf "${work:?}/$t"
  else
    failed+=("$t")
    echo "$t: FAILED after $((SECONDS - start)) s; work directory $work/$t"
    tail -n 60 "$work/$t/log"
    for input in "$work/$t/artifacts"/*; do
      [ -f "$input" ] || continue
      echo "input $input ($(stat -c %s "$input") bytes), base64:"
      base64 -w 0 "$input" | head -c 4096 || true
      echo
    done
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets that failed: ${failed[*]}"
  exit 1
fi
rmdir "$work" 2>/dev/null || true
