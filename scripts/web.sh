#!/usr/bin/env bash
# The game as static files for a web browser.
#   web.sh --build   install what is missing (Debian's emscripten), build into
#                    build-web/, and print the folder that holds index.html
#   web.sh --serve   build, then serve that folder on 127.0.0.1 (Ctrl+C ends)
# emscripten's ports (its own SDL2 and others) would be downloaded at build
# time; the page needs none of them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-web
port=${CORVANE_WEB_PORT:-8126}

usage() { echo "usage: web.sh --build | --serve" >&2; exit 2; }
[ $# -eq 1 ] || usage
case $1 in --build | --serve) ;; *) usage ;; esac

# The archive of pictures and sounds is drawn by the native asset generator
# (Qt), as for the desktop game.
bash "$root/scripts/install-deps.sh" play
bash "$root/scripts/install-deps.sh" web
native=$root/build
options=()
[ -f "$native/CMakeCache.txt" ] || options=(-DCORVANE_BUILD_TESTS=OFF)
cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "${options[@]}" > "$native.configure.log" 2>&1 \
  || { cat "$native.configure.log" >&2; exit 1; }
cmake --build "$native" -j "$(nproc 2>/dev/null || echo 2)" --target corvane_assets > "$native/web-assets.log" 2>&1 \
  || { cat "$native/web-assets.log" >&2; exit 1; }
# Debian's emcc runs its tools with node and looks for their modules here; a
# node that is not Debian's does not know the folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=$(nproc 2>/dev/null || echo 2)
emcmake cmake -S "$root/web" -B "$build" -DCMAKE_BUILD_TYPE=Release > "$build.configure.log" 2>&1 \
  || { cat "$build.configure.log" >&2; exit 1; }
cmake --build "$build" -j "$jobs" > "$build/build.log" 2>&1 || { cat "$build/build.log" >&2; exit 1; }

page=$build/page
# Two archives: the one fetched before the first frame without the large
# pictures, and theirs, fetched after it.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp -r "$native/assets/res" "$tree/res"
mkdir "$tree/masters"
mv "$tree/res/Master" "$tree/masters/Master"
"$native/bin/corvane-pak" create "$page/res126.pak" --from "$tree/res" > /dev/null
"$native/bin/corvane-pak" create "$page/masters.pak" --from "$tree/masters" > /dev/null
rm -rf "$tree"
if [ "$1" = --serve ]; then
  echo "Serving $page at http://127.0.0.1:$port/ (Ctrl+C ends)"
  cd "$page" && exec python3 -m http.server "$port" --bind 127.0.0.1
fi
echo "$page"
