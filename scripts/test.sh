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

# The web page first: the normal build's browser tests open it.
web_page=$(bash "$root/scripts/web.sh" --build | tail -n 1)
bash "$root/scripts/build.sh" build -DCORVANE_BUILD_TESTS=ON -DCORVANE_WEB_PAGE="$web_page"
(cd "$root/build" && ctest --output-on-failure --timeout 300 -j "$jobs" -LE 'e2e|web')
# The end-to-end and browser tests spend most of their time waiting for the
# game's pace, a window or a page: twice as many run at once as there are
# cores. The packages they install were made by the run above.
(cd "$root/build" && ctest --output-on-failure --timeout 300 -j "$((2 * jobs))" -L 'e2e|web' \
  -FS 'corvane_deb|corvane_plain_deb')

# -O1, as the sanitizers advise: their checks are the same, and the build takes
# about two thirds of the time of -O2 with them. clang (installed for the fuzz
# targets) builds it in another third less than gcc.
sanitizer_compiler=()
if command -v clang++ >/dev/null 2>&1; then
  sanitizer_compiler=(-DCMAKE_CXX_COMPILER=clang++)
fi
bash "$root/scripts/build.sh" build-asan -DCORVANE_SANITIZE=ON -DCORVANE_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" "${sanitizer_compiler[@]}"
(cd "$root/build-asan" && ctest --output-on-failure --timeout 300 -j "$jobs" -LE 'e2e|fuzz')

if command -v clang++ >/dev/null 2>&1; then
  bash "$root/scripts/build.sh" build-fuzz -DCORVANE_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DCORVANE_ONLY_FUZZ=ON
  (cd "$root/build-fuzz" && ctest --output-on-failure --timeout 300 -j "$jobs" -L fuzz)
fi
