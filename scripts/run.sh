#!/usr/bin/env bash
# Installs what is missing, builds, and opens the window zn580.
#   scripts/run.sh          the window on the bundled simulated unit (scripts/sim-window.sh): zn580-sim
#                           starts first, its port is in the window's port box, and it stops when the
#                           window closes; the program settings of the real port are left as they were
#   scripts/run.sh PORT     the window on that port (ttyUSB0, /dev/ttyACM0, ./unit, or a unit on the
#                           network: tcp://HOST:PORT, rfc2217://HOST:PORT), which is put into the program
#                           settings the window reads
# Where there is no display it says so and does the job from a shell instead (scripts/shell-run.sh):
# zn580ctl reads the unit into zn580-unit.ini (ZN580_FILE); only the simulated unit gets it written back.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
dir=${BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja >/dev/null
cmake --build "$dir" -j"$(nproc)" --target zn580 zn580ctl zn580-sim
bin=$dir/src
port=${1:-}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ "${QT_QPA_PLATFORM:-}" = offscreen ]; then
  if [ -z "$port" ]; then
    echo "no unit given: the window opens on the simulated unit; closing it stops the simulator"
    exec scripts/sim-window.sh "$dir"
  fi
  # The window takes no arguments: the port goes into its program settings, as "Bağlan" would put it.
  settings=$bin/ui/zn580.ini
  if [ ! -e "$bin/ui/zn580-build-tree" ] || [ ! -w "$bin/ui" ]; then
    settings=${XDG_CONFIG_HOME:-$HOME/.config}/zn580/zn580.ini
  fi
  scripts/set-port.sh "$settings" "$port" || true
  exec "$bin/ui/zn580"
fi

echo "no display (\$DISPLAY and \$WAYLAND_DISPLAY are empty): doing the job with zn580ctl instead of the window"
exec scripts/shell-run.sh "$bin" "$port"
