#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR), passing any extra arguments to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
