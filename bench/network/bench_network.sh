#!/usr/bin/env bash
# A paced read of the whole unit by zn580ctl on zn580-sim's pseudo-terminal, and the same read through
# ser2net on 127.0.0.1: raw TCP (tcp://) and Telnet with the COM-PORT-OPTION (rfc2217://). The simulator
# answers at the pace of a 38400-baud line (--pace) in every case; the runs alternate, so a busy moment of
# the machine falls on all three alike. Prints each run's wall time and the medians' ratios to the
# pseudo-terminal. Needs ser2net (scripts/deps.sh installs it) and a build (BUILD_DIR, default build).
# CHARDELAY=true keeps ser2net's default wait for a quiet line before it sends what came from the device
# (at least 1 ms a piece); the README's configuration turns it off.
#   bench/network/bench_network.sh [RUNS]        # default 3 runs of each: about 2.5 min
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-3}
chardelay=${CHARDELAY:-false}
bin=${BUILD_DIR:-build}/src
command -v ser2net >/dev/null || PATH=$PATH:/usr/sbin
work=$(mktemp -d "${TMPDIR:-/tmp}/zn580-bench-network.XXXXXX")
cleanup() {
  [ -n "${s2n:-}" ] && kill "$s2n" 2>/dev/null || true
  [ -n "${sim:-}" ] && kill "$sim" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# zn580ctl as a portable copy of its own, so its settings and backups stay in the work folder.
mkdir -p "$work/ctl"
cp "$bin/ctl/zn580ctl" "$work/ctl/" && : >"$work/ctl/zn580.portable"

coproc SIM { exec "$bin/sim/zn580-sim" --pace; }
sim=$SIM_PID
read -r pty <&"${SIM[0]}"
free_port() { # a loopback port nothing listens on
  local p
  while :; do
    p=$((20000 + RANDOM % 40000))
    ss -ltn | grep -q ":$p " || { echo "$p"; return; }
  done
}
raw=$(free_port)
rfc=$(free_port)
[ "$rfc" != "$raw" ] || rfc=$((raw + 1))
cat >"$work/ser2net.yaml" <<YAML
%YAML 1.1
---
connection: &raw
  accepter: tcp,127.0.0.1,$raw
  connector: serialdev,$pty,38400n81,local
  options:
    chardelay: $chardelay
connection: &rfc2217
  accepter: telnet(rfc2217),tcp,127.0.0.1,$rfc
  connector: serialdev,$pty,38400n81,local
  options:
    chardelay: $chardelay
YAML
ser2net -n -u -P "$work/ser2net.pid" -c "$work/ser2net.yaml" >"$work/ser2net.log" 2>&1 &
s2n=$!
for _ in $(seq 100); do
  ss -ltn 2>/dev/null | grep -q "127.0.0.1:$rfc " && break
  sleep 0.05
done

declare -A times
read_once() { # PORT -> seconds
  local start end
  start=$(date +%s%N)
  XDG_DATA_HOME=$work/data "$work/ctl/zn580ctl" read --port "$1" "$work/unit.ini" 2>"$work/last.log" ||
    { echo "read through $1 failed:" >&2; tail -3 "$work/last.log" >&2; exit 1; }
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }'
}
for i in $(seq "$runs"); do
  for kind in pty tcp rfc2217; do
    case $kind in
      pty) port=$pty ;;
      tcp) port=tcp://127.0.0.1:$raw ;;
      rfc2217) port=rfc2217://127.0.0.1:$rfc ;;
    esac
    t=$(read_once "$port")
    times[$kind]+="$t "
    printf 'run %d %-8s %.3f s\n' "$i" "$kind" "$t"
  done
done
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
p=$(echo "${times[pty]}" | median)
for kind in tcp rfc2217; do
  m=$(echo "${times[$kind]}" | median)
  awk -v k="$kind" -v m="$m" -v p="$p" 'BEGIN { printf "%-8s median %.3f s, pseudo-terminal %.3f s: ratio %.4f\n", k, m, p, m / p }'
done
