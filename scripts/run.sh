#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tool: reads a unit's whole configuration into a file and
# writes it back. With a port argument (scripts/run.sh /dev/ttyUSB0) it talks to the unit on that port;
# without one it starts the bundled simulated unit on a pseudo-terminal and talks to that.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
bin=${BUILD_DIR:-build}/src
port=${1:-}
sim_pid=""
if [ -z "$port" ]; then
  coproc SIM { exec "$bin/sim/zn580-sim"; }
  sim_pid=$SIM_PID
  trap 'kill "$sim_pid" 2>/dev/null || true' EXIT
  read -r port <&"${SIM[0]}"
  echo "no unit given: using the simulated unit on $port"
fi
file=${ZN580_FILE:-zn580-unit.ini}
"$bin/ctl/zn580ctl" read --port "$port" "$file"
echo "read the unit's configuration into $file"
"$bin/ctl/zn580ctl" write --port "$port" "$file"
echo "wrote $file back to the unit, which stored it"
