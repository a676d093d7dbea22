#!/usr/bin/env bash
# The folders depend one way. Each row names a folder and the folders it may
# use besides itself; nothing else. Every #include "folder/..." of the source
# folders and every CMake target they link is checked against it (tests/
# may use anything and is not checked). A folder that holds sources but has
# no row fails too, so a new folder gets its place in the table.
# add_dependencies only orders the build (the window icon and the dialog's
# pictures are drawn by the asset generator in tools/) and is not checked.
#
# Usage: check-layers.sh [ROOT]    (ROOT: the source tree, by default this one)
set -euo pipefail

# folder      may use
layers='
game
io
ai          game
platform    game io
render      platform game
resources   render platform game io
headless    ai game
app         resources render platform ai game io
tools       app headless resources render platform ai game io
bench       tools app headless resources render platform ai game io
'

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
sources=(--include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl')

declare -A may allowed
folders=()
while read -r folder uses; do
  [ -n "$folder" ] || continue
  folders+=("$folder")
  may[$folder]=" $folder $uses "
  allowed[$folder]=$([ -n "$uses" ] && echo "itself and $uses" || echo "only itself")
done <<< "$layers"
# Names the table's folders may never use: tests/ sits above everything.
project=" ${folders[*]} tests "

failed=0
fail() {
  echo "check-layers: $*" >&2
  failed=1
}

# Folders with sources that the table leaves out (build trees, whatever
# their name, and hidden folders are no sources).
for dir in "$root"/*/; do
  name=$(basename "$dir")
  case $name in build* | .* | tests) continue ;; esac
  [ -e "$dir/CMakeCache.txt" ] && continue # a build tree of any name
  [ -n "${may[$name]:-}" ] && continue
  if [ -n "$(grep -rl "${sources[@]}" -e '' "$dir" 2>/dev/null | head -n 1)" ]; then
    fail "$name/ holds sources but has no row in the table of $0"
  fi
done

# Includes: file:line:text of each #include "x/..." line.
for folder in "${folders[@]}"; do
  [ -d "$root/$folder" ] || continue
  wrong=$(cd "$root" && { grep -rnE "${sources[@]}" '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' "$folder" || true; } |
    awk -v may="${may[$folder]}" -v project="$project" '{
      split($0, part, "\"")
      used = part[2]
      top = used
      sub(/\/.*/, "", top)
      if (index(project, " " top " ") && !index(may, " " top " ")) {
        split($0, where, ":")
        print where[1] ":" where[2] ": includes \"" used "\""
      }
    }')
  if [ -n "$wrong" ]; then
    while IFS= read -r line; do
      fail "$line; $folder/ may use ${allowed[$folder]}"
    done <<< "$wrong"
  fi
done

# CMake: which folder defines each target, then each target_link_libraries
# of a folder against the same rows.
targets=$(cd "$root" && for folder in "${folders[@]}"; do
  [ -d "$folder" ] || continue
  find "$folder" -name CMakeLists.txt -print0 | xargs -0 -r awk -v folder="$folder" '
    { sub(/#.*/, "") }
    match($0, /add_(library|executable)\([A-Za-z0-9_.+-]+/) {
      name = substr($0, RSTART, RLENGTH)
      sub(/.*\(/, "", name)
      print name, folder
    }'
done)
for folder in "${folders[@]}"; do
  [ -d "$root/$folder" ] || continue
  wrong=$(cd "$root" && find "$folder" -name CMakeLists.txt -print0 | xargs -0 -r awk \
    -v may="${may[$folder]}" -v targets="$targets" '
    BEGIN {
      n = split(targets, line, "\n")
      for (i = 1; i <= n; i++) {
        split(line[i], pair, " ")
        home[pair[1]] = pair[2]
      }
    }
    { sub(/#.*/, "") }
    /target_link_libraries\(/ { linking = 1; start = FNR; text = "" }
    linking {
      text = text " " $0
      if (index($0, ")")) {
        linking = 0
        gsub(/[()]/, " ", text)
        count = split(text, word, /[[:space:]]+/)
        for (i = 1; i <= count; i++) {
          if (word[i] == "target_link_libraries") { own = word[i + 1]; i++; continue }
          if ((word[i] in home) && !index(may, " " home[word[i]] " "))
            print FILENAME ":" start ": " own " links " word[i] " of " home[word[i]] "/"
        }
      }
    }')
  if [ -n "$wrong" ]; then
    while IFS= read -r line; do
      fail "$line; $folder/ may use ${allowed[$folder]}"
    done <<< "$wrong"
  fi
done

if [ "$failed" -ne 0 ]; then
  echo "check-layers: an include or a link runs the wrong way (the table is at the top of $0)" >&2
  exit 1
fi
echo "check-layers: OK, ${folders[*]} depend one way"
