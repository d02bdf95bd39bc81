#!/usr/bin/env bash
# Installs what bench_window_display.sh and the profiling of the window need beyond the build's own
# packages (scripts/deps.sh): an X server, a D-Bus session, the AT-SPI bus and valgrind. Debian 12.
set -euo pipefail
mapfile -t packages < <(grep -v '^#' "$(dirname "$0")/deps.txt")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
