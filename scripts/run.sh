#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tool. Until the window lands this shows the command-line
# tool at work: it saves a new configuration and opens it again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
ctl=build/src/ctl/zn580ctl
file=${1:-zn580-default.ini}
"$ctl" new "$file" && echo "saved a new configuration into $file"
"$ctl" check "$file" && echo "opened $file: every key read"
