#!/usr/bin/env bash
# Opens the window zn580 on the bundled simulated unit: starts zn580-sim on a pseudo-terminal, then runs a
# copy of zn580 in a folder of its own (RUN_DIR, default BUILD_DIR/sim-run) whose program-settings file
# names the simulator's port, so the port box holds it and "Bağlan" connects at once. The program-settings
# file of the real port is left as it was; the run folder's own file keeps its ten-phone option and device
# password from run to run (taken from the real file the first time). Closing the window stops the
# simulator. Prints the simulator's port on a line of its own first.
#   scripts/sim-window.sh BUILD_DIR [RUN_DIR]
set -euo pipefail
build=${1:?usage: scripts/sim-window.sh BUILD_DIR [RUN_DIR]}
run_dir=${2:-$build/sim-run}
window=$build/src/ui/zn580
sim=$build/src/sim/zn580-sim

# The program-settings file of the real port, by the programs' own rule: beside the program in a build
# tree (the build's marker is there) whose folder is writable, otherwise in the user's configuration folder.
real_settings=$(dirname "$window")/zn580.ini
if [ ! -e "$(dirname "$window")/zn580-build-tree" ] || [ ! -w "$(dirname "$window")" ]; then
  real_settings=${XDG_CONFIG_HOME:-$HOME/.config}/zn580/zn580.ini
fi

sim_pid=""
stop_sim() { if [ -n "$sim_pid" ]; then kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; fi; }
trap stop_sim EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

coproc SIM { exec "$sim"; }
sim_pid=$SIM_PID
port=""
read -r port <&"${SIM[0]}" || true
if [ -z "$port" ]; then
  echo "the simulated unit did not start" >&2
  exit 1
fi
echo "$port"

mkdir -p "$run_dir"
# A copy, not a symbolic link: the program finds its settings beside the file it was started from, and
# through a link that is the link's target. The copy is a portable set-up: its settings stay beside it.
cp -f "$window" "$run_dir/zn580"
touch "$run_dir/zn580.portable"
if [ ! -e "$run_dir/zn580.ini" ] && [ -f "$real_settings" ]; then cp "$real_settings" "$run_dir/zn580.ini"; fi
"$(dirname "$0")/set-port.sh" "$run_dir/zn580.ini" "$port" || true
"$run_dir/zn580"
