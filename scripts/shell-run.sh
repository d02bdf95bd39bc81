#!/usr/bin/env bash
# The tool's job from a shell, where there is no display: zn580ctl reads the unit into zn580-unit.ini
# (ZN580_FILE). A real unit (PORT given) is only read: writing it back would store its configuration in
# EEPROM as a side effect of trying the program. The simulated unit (no PORT) started here is read, and
# the file is written back to it, so the whole road is shown.
#   scripts/shell-run.sh BIN [PORT]     BIN: the build's src folder (build/src)
set -euo pipefail
bin=$1
port=${2:-}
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
if [ -z "$sim_pid" ]; then
  echo "the unit on $port was only read; to write a file to it: $bin/ctl/zn580ctl write --port $port FILE"
  exit 0
fi
"$bin/ctl/zn580ctl" write --port "$port" "$file"
echo "wrote $file back to the simulated unit, which stored it"
