#!/usr/bin/env bash
# The window's paced read beside zn580ctl's in every combination of: the offscreen platform or xcb on an
# X server (Xvfb), accessibility off or on (an AT-SPI bus of the run's own and a stand-in screen reader
# registered for its events), the machine idle or one core kept busy by a second process. Prints, for each,
# the load average at its start and bench_window's figures, the window / zn580ctl wall-time ratio among them.
# Then the same paced read as an assistive client sees it from outside the window's process: the program
# zn580 itself on xcb with a screen reader said to be on, and atspi_client.py on the AT-SPI bus pressing
# "Oku" through the button's action and reading the status bar's labels once a second until "İşlem
# Tamamlandı", against `zn580ctl read` of the same paced line; idle and with one core busy.
#
#   bench/window/bench_window_display.sh [RUNS]           RUNS paced reads a combination (default 3)
#   bench/window/bench_window_display.sh --client [RUNS]  only the assistive client's figures
#
# POLL (seconds, default 1) is the client's step between two readings of the status bar: the read ended
# between the last reading that saw it running and the first that saw it done, so the step is the
# resolution of the client's figure ("ratio" by the first, "lower bound" by the second).
#
# Needs what bench/window/deps.txt lists (bench/window/deps.sh installs it) and a build (BUILD_DIR, default
# build). About a minute a run and combination on an idle machine.
set -euo pipefail
cd "$(dirname "$0")/../.."
client_only=
if [ "${1:-}" = --client ]; then client_only=1; shift; fi
runs=${1:-3}
bench=${BUILD_DIR:-build}/bench/window/bench_window
[ -n "$client_only" ] || [ -x "$bench" ] || {
  echo "no $bench: build it first (cmake --build build --target benchmarks)" >&2
  exit 2
}
for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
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

# The start of a script run in a D-Bus session of its own: the bus launcher starts the AT-SPI bus (and its
# registry) in it, and the script goes on once the bus answers; $launcher is the launcher's pid.
start_atspi_bus='
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  launcher=$!
  for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && break
    sleep 0.1
  done
'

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
    dbus-run-session -- bash -c "$start_atspi_bus"'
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

# The simulated unit paced a reply line at a time; leaves its port's path in sim_port and its pid in sim_pid.
start_sim() {
  local out
  out=$(mktemp)
  "${BUILD_DIR:-build}/src/sim/zn580-sim" --pace >"$out" 2>/dev/null &
  sim_pid=$!
  for _ in $(seq 50); do [ -s "$out" ] && break; sleep 0.1; done
  sim_port=$(head -n1 "$out")
  rm -f "$out"
}

# One paced read as the assistive client sees it: the window a portable copy of zn580 in a folder of its
# own (its settings name the simulator's port), in a D-Bus session with the AT-SPI bus, a screen reader said
# to be on; prints the client's line.
client_read() {
  local folder=$1
  start_sim
  printf '[AYAR]\r\nport=%s\r\n' "$sim_port" >"$folder/zn580.ini"
  XDG_DATA_HOME="$folder/data" dbus-run-session -- bash -c "$start_atspi_bus"'
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
      string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null
    QT_QPA_PLATFORM=xcb "$1/zn580" --no-save-question >/dev/null 2>&1 &
    window=$!
    /usr/bin/python3 "$2" --poll "$3"
    kill "$window" 2>/dev/null; wait "$window" 2>/dev/null
    kill "$launcher" 2>/dev/null || true' _ "$folder" "$PWD/bench/window/atspi_client.py" "${POLL:-1}" 2>"$folder/client.err"
  kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null || true
}

ctl_read() {
  local folder=$1 start end
  start_sim
  start=$(date +%s.%N)
  XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data" \
    "${BUILD_DIR:-build}/src/ctl/zn580ctl" read --port "$sim_port" "$folder/ctl.ini" >/dev/null 2>&1
  end=$(date +%s.%N)
  kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null || true
  echo "$start $end" | awk '{printf "%.3f", $2 - $1}'
}

client_figures() {
  local busy=$1 spinner="" folder w b c line ratios=() lows=()
  echo "=== as an assistive client sees it: zn580 on xcb, a screen reader on, status bar read every ${POLL:-1} s, $busy; $(uptime | sed 's/.*load average/load average/')"
  if [ "$busy" = busy ]; then
    (while :; do :; done) &
    spinner=$!
  fi
  folder=$(mktemp -d)
  cp "${BUILD_DIR:-build}/src/ui/zn580" "$folder/"
  touch "$folder/zn580.portable"
  for i in $(seq "$runs"); do
    line=$(client_read "$folder" | tail -n1)
    c=$(ctl_read "$folder" | tail -n1)
    w=$(echo "$line" | awk '{print $2}')
    b=$(echo "$line" | awk '{print $4}')
    ratios+=("$(awk -v w="$w" -v c="$c" 'BEGIN { printf "%.4f", w / c }')")
    lows+=("$(awk -v w="$b" -v c="$c" 'BEGIN { printf "%.4f", w / c }')")
    echo "  run $i: window $w s (still running at $b s), zn580ctl $c s, ratio ${ratios[-1]} (lower bound ${lows[-1]}); client: ${line#read * }"
  done
  summary() {
    sort -n | awk -v what="$1" '{ v[NR] = $1 } END {
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "  window / zn580ctl wall-time %s: median %.4f (%.4f-%.4f)\n", what, m, v[1], v[NR] }'
  }
  printf '%s\n' "${ratios[@]}" | summary ratio
  printf '%s\n' "${lows[@]}" | summary "lower bound"
  [ -s "$folder/client.err" ] && sed "s/^/  client: /" "$folder/client.err" | grep -v dbus-daemon | tail -n 5 || true
  rm -rf "$folder"
  if [ -n "$spinner" ]; then kill "$spinner"; wait "$spinner" 2>/dev/null || true; fi
}

if [ -z "$client_only" ]; then
  for a11y in off on; do
    for busy in idle busy; do
      for platform in offscreen xcb; do
        run "$platform" "$a11y" "$busy"
      done
    done
  done
fi
for busy in idle busy; do
  client_figures "$busy"
done
