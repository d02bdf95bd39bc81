#!/usr/bin/env bash
# Installs what bench_window_display.sh and the profiling of the window need beyond the build's own
# packages: an X server, a D-Bus session, the AT-SPI bus and valgrind (deps.txt), with scripts/deps.sh.
set -euo pipefail
here=$(dirname "$0")
mapfile -t packages < <(grep -v -e '^#' -e '^[[:space:]]*$' "$here/deps.txt")
exec "$here/../../scripts/deps.sh" "${packages[@]}"
