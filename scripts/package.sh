#!/usr/bin/env bash
# Builds the Debian package: the game alone (no tests or benchmarks, and
# GoogleTest and Google Benchmark hidden from CMake, so the package can never
# come to need them), installed under /usr, stripped. Prints the .deb's path.
# With lintian installed, LINTIAN=1 also prints its findings.
# Usage: package.sh [BUILD_DIR]   (default: build-deb; relative to the source)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build-deb}
[[ $dir == /* ]] || dir=$root/$dir
jobs=$(nproc 2>/dev/null || echo 2)
# Unless CXXFLAGS and LDFLAGS are given: Debian's optimisation and hardening
# flags, as a Debian build uses them, less -g (the program is stripped and no
# debug package is made; debug information costs compile time).
if [[ -z ${CXXFLAGS:-} && -z ${LDFLAGS:-} ]]; then
  CXXFLAGS=-O2
  if command -v dpkg-buildflags >/dev/null; then
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS | sed 's/\(^\| \)-g\( \|$\)/ /')"
    LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
    export LDFLAGS
  fi
  export CXXFLAGS
fi
# Games go to /usr/games; only what the package holds is built.
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCORVANE_BUILD_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log" >&2; exit 1; }
cmake --build "$dir" -j "$jobs" --target corvane >&2
rm -f "$dir"/*.deb
(cd "$dir" && cpack -G DEB >&2)
deb=$(ls "$dir"/*.deb)
if [[ -n ${LINTIAN:-} ]] && command -v lintian >/dev/null; then
  lintian --info "$deb" >&2 || true
fi
echo "$deb"
