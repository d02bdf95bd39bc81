#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite. Arguments go on to CMake (CI passes
# -DZN580_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh "$@"
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j2
