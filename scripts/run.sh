#!/usr/bin/env bash
# Installs what playing needs, builds the game and its archive, and starts it.
# A fresh build folder is configured without the tests and benchmarks; a
# developer's existing one keeps its settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" play
build=$root/build
options=()
[ -f "$build/CMakeCache.txt" ] || options=(-DCORVANE_BUILD_TESTS=OFF)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "${options[@]}" > "$build.configure.log" 2>&1 \
  || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target corvane
exec "$build/bin/corvane" "$@"
