#!/usr/bin/env bash
# CI: the Debian package as a packager checks it. Builds the package from the build folder (BUILD_DIR,
# default build, which the test stage has already built; built here when it is not), then runs lintian on
# it, which must report no error and no warning, and validates the software-centre metadata the package
# carries with appstreamcli (no network).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --package-check
dir=${BUILD_DIR:-build}
scripts/build.sh
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$dir/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(echo "$out"/zn580_*.deb)
echo "package: $(basename "$deb")"
# lintian warns on its own standard error when run as root (CI is); its findings go to standard output.
lintian --fail-on error,warning --display-info "$deb" 2> >(grep -v 'running with root privileges' >&2)
echo "lintian: no error, no warning"
dpkg-deb -x "$deb" "$out/root"
appstreamcli validate --no-net "$out"/root/usr/share/metainfo/*.metainfo.xml
