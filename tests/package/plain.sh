#!/usr/bin/env bash
# usage: plain.sh BUILD_DIR OUT_DIR
# "cpack -G DEB" in a build as it was configured (the tests' own build, with
# CMake's default prefix), the package written into OUT_DIR alone.
set -euo pipefail
build=${1:?the build folder}
out=${2:?the folder for the package}
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 || { cat "$out.log" >&2; exit 1; }
# Only the package stays beside its log: CPack's staging tree goes.
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb
