#!/usr/bin/env bash
# Draws the golden frames anew and writes them over the references in
# tests/app/golden/frames/, after a change that is meant to change what the
# table looks like. Look at every picture before committing it.
# Usage: update-golden-frames.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
bash "$root/scripts/install-deps.sh"
# A folder that run.sh made holds no tests: turn them on.
if [ ! -f "$root/$dir/CMakeCache.txt" ] || grep -q '^CORVANE_BUILD_TESTS:BOOL=OFF$' "$root/$dir/CMakeCache.txt"; then
  cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCORVANE_BUILD_TESTS=ON > "$root/$dir.configure.log" 2>&1 \
    || { cat "$root/$dir.configure.log"; exit 1; }
fi
cmake --build "$root/$dir" -j "$(nproc 2>/dev/null || echo 2)" --target corvane_update_golden_frames
