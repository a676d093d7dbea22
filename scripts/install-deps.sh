#!/usr/bin/env bash
# Installs the Debian packages Corvane needs. "install-deps.sh play" installs
# only what building and playing the game needs (run.sh); without an argument
# (or with "all") also what the tests, benchmarks, fuzzing and packaging need
# (test.sh); "install-deps.sh web" what building the web page needs
# (web.sh). "install-deps.sh --list play|web|all" only prints the set's names.
# Idempotent: prints nothing and touches nothing when everything is present.
set -euo pipefail

play=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libpng-dev libx11-dev libxxhash-dev
  qt6-base-dev
  fonts-dejavu-core fonts-urw-base35 fonts-dseg fonts-comic-neue
)
develop=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-apps x11-utils imagemagick
  weston qt6-wayland libdecor-0-plugin-1-cairo
  clang libclang-rt-14-dev
  dpkg-dev desktop-file-utils appstream man-db
)
# The web page (scripts/web.sh) and its browser tests.
web=(
  cmake make emscripten libstb-dev python3
)
web_test=(chromium python3-websocket)

list=
if [ "${1:-}" = --list ]; then list=1; shift; fi
case ${1:-all} in
  play) packages=("${play[@]}") ;;
  web) packages=("${web[@]}") ;;
  all) packages=("${play[@]}" "${develop[@]}" "${web[@]}" "${web_test[@]}") ;;
  *) echo "usage: install-deps.sh [--list] [play|web|all]" >&2; exit 2 ;;
esac
if [ -n "$list" ]; then printf '%s\n' "${packages[@]}"; exit 0; fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
