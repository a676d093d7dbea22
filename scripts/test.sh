#!/usr/bin/env bash
# Checks that the folders depend one way, installs what is missing, builds,
# and runs every test: once in a normal build (with the web page's tests in a
# headless browser) and once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Needs nothing installed and takes a moment: a wrong-way include fails
# before anything is built.
bash "$root/scripts/check-layers.sh"
bash "$root/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)

# One build at a time runs in the background, in a process group of its own
# so that a failing step stops all of it. Its output is shown when it is
# waited for. It stays in this session: a session of its own would be
# weighed by the scheduler as a whole desktop session, idle priority or not.
idle_pid=
idle_log=
idle=(chrt --idle 0)
"${idle[@]}" true 2>/dev/null || idle=(nice -n 19)
start_idle_build() { # DIR [cmake args...]
  idle_log=$root/$1.build.log
  set -m
  "${idle[@]}" bash "$root/scripts/build.sh" "$@" > "$idle_log" 2>&1 &
  idle_pid=$!
  set +m
}
finish_idle_build() {
  local status=0
  wait "$idle_pid" || status=$?
  idle_pid=
  cat "$idle_log"
  return "$status"
}
stop_idle_build() {
  if [ -n "$idle_pid" ]; then
    kill -- "-$idle_pid" 2>/dev/null || true
    wait "$idle_pid" 2>/dev/null || true
  fi
}
trap stop_idle_build EXIT

# The sanitizer build compiles at idle priority from here on: it takes only
# the time the rest leaves, in the steps of the other builds that use one
# core (configuring, drawing the pictures, linking) and while the end-to-end
# tests wait for a window or the game's pace.
have_clang=
command -v clang++ >/dev/null 2>&1 && have_clang=1
sanitizer_compiler=()
[ -z "$have_clang" ] || sanitizer_compiler=(-DCMAKE_CXX_COMPILER=clang++)
# -O1, as the sanitizers advise: their checks are the same, and the build takes
# about two thirds of the time of -O2 with them. clang (installed for the fuzz
# targets) builds it in another third less than gcc.
start_idle_build build-asan -DCORVANE_SANITIZE=ON -DCORVANE_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" "${sanitizer_compiler[@]}"

# The web page first: the normal build's browser tests open it.
web_page=$(bash "$root/scripts/web.sh" --build | tail -n 1)
bash "$root/scripts/build.sh" build -DCORVANE_BUILD_TESTS=ON -DCORVANE_WEB_PAGE="$web_page" \
  -DCORVANE_TEST_CODE_FLAGS=-O1

(cd "$root/build" && ctest --output-on-failure --timeout 300 -j "$jobs" -LE 'e2e|web')
# The end-to-end and browser tests spend most of their time waiting for the
# game's pace, a window or a page: twice as many run at once as there are
# cores. The packages they install were made by the run above.
(cd "$root/build" && ctest --output-on-failure --timeout 300 -j "$((2 * jobs))" -L 'e2e|web' \
  -FS 'corvane_deb|corvane_plain_deb')

finish_idle_build
if [ -n "$have_clang" ]; then
  start_idle_build build-fuzz -DCORVANE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCORVANE_ONLY_FUZZ=ON
fi
(cd "$root/build-asan" && ctest --output-on-failure --timeout 300 -j "$jobs" -LE 'e2e|fuzz')

if [ -n "$have_clang" ]; then
  finish_idle_build
  (cd "$root/build-fuzz" && ctest --output-on-failure --timeout 300 -j "$jobs" -L fuzz)
fi
