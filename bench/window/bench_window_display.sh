#!/usr/bin/env bash
# The window's paced read beside zn580ctl's in every combination of: the offscreen platform or xcb on an
# X server (Xvfb), accessibility off or on (an AT-SPI bus of the run's own and a stand-in screen reader
# registered for its events), the machine idle or one core kept busy by a second process. Prints, for each,
# the load average at its start and bench_window's figures, the window / zn580ctl wall-time ratio among them.
#
#   bench/window/bench_window_display.sh [RUNS]        RUNS paced reads a combination (default 3)
#
# Needs what bench/window/deps.txt lists (bench/window/deps.sh installs it) and a build (BUILD_DIR, default
# build). About a minute a run and combination on an idle machine.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-3}
bench=${BUILD_DIR:-build}/bench/window/bench_window
[ -x "$bench" ] || { echo "no $bench: build it first (cmake --build build --target benchmarks)" >&2; exit 2; }
for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: bench/window/deps.sh installs it" >&2; exit 2; }
done

# Qt and the D-Bus session keep their sockets there.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT

# An X server of the run's own on the first free display.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display"

# One combination: platform, accessibility (off/on), busy (idle/busy).
run() {
  local platform=$1 a11y=$2 busy=$3 spinner=""
  echo "=== platform $platform, accessibility $a11y, $busy; $(uptime | sed 's/.*load average/load average/')"
  if [ "$busy" = busy ]; then
    (while :; do :; done) &
    spinner=$!
  fi
  if [ "$a11y" = on ]; then
    # The bus launcher starts the AT-SPI bus (and its registry) in this D-Bus session; the stand-in screen
    # reader then says a screen reader runs and registers for the events, before the window starts.
    dbus-run-session -- bash -c '
      /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
      launcher=$!
      for _ in $(seq 50); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
          >/dev/null 2>&1 && break
        sleep 0.1
      done
      coproc reader { exec "$0" --screen-reader; }
      read -r ready <&"${reader[0]}"
      "$0" read lines --runs "$1" --platform "$2"
      kill "$reader_PID"; wait "$reader_PID" 2>/dev/null || true
      kill "$launcher" 2>/dev/null || true' "$bench" "$runs" "$platform"
  else
    # A D-Bus session without an AT-SPI bus: nothing to tell the window that anyone listens.
    dbus-run-session -- "$bench" read lines --runs "$runs" --platform "$platform"
  fi
  if [ -n "$spinner" ]; then kill "$spinner"; wait "$spinner" 2>/dev/null || true; fi
}

for a11y in off on; do
  for busy in idle busy; do
    for platform in offscreen xcb; do
      run "$platform" "$a11y" "$busy"
    done
  done
done
