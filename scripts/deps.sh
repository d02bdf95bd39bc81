#!/usr/bin/env bash
# Installs what building, running and testing zn580 needs on Debian 12, skipping what is already there.
# With --package-check also what checks the Debian package (scripts/ci-package.sh): lintian and appstream.
# Any other argument names one more package (the window benchmark's list, bench/window/deps.sh).
set -euo pipefail
# qt6-svg-dev and libqt6svg6 carry the SVG icon plugin: without it the pictures silently vanish.
# fonts-liberation2: Liberation Sans and Mono stand in for Tahoma and Courier New, which Debian lacks;
# the report's PDF embeds Liberation Sans.
# poppler-utils: pdftotext and pdffonts read the reports' PDF back in the tests.
# qt6-translations-l10n: Qt's own texts (file dialogs, message box buttons) in the user's language.
# qt6-l10n-tools (lupdate, lrelease) and qt6-tools-dev (their CMake package Qt6LinguistTools): the window's
# translations (translations/*.ts) are built into it.
# time: /usr/bin/time -v measures the peak memory in bench_memory.
# ser2net: the network port's tests serve the simulated unit through it on 127.0.0.1.
# clang, libclang-rt-14-dev and llvm-14 (its llvm-symbolizer) serve the fuzz targets; g++ carries the sanitizers.
packages=(cmake ninja-build g++ time ser2net clang libclang-rt-14-dev llvm-14 qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev xvfb xauth fonts-liberation2 poppler-utils qt6-translations-l10n qt6-l10n-tools qt6-tools-dev)
for a in "$@"; do
  if [ "$a" = --package-check ]; then packages+=(lintian appstream); else packages+=("$a"); fi
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
