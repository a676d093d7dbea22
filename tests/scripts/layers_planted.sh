#!/usr/bin/env bash
# scripts/check-layers.sh on a copy of the source folders: the copy passes as
# it is; each wrong-way include or link planted from the table fails and is
# named by its file and line; the ways the table allows still pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check=$root/scripts/check-layers.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for folder in game io ai platform render resources headless app tools bench; do
  cp -r "$root/$folder" "$scratch/"
done

status=0
bash "$check" "$scratch" > "$scratch/out" 2>&1 || { echo "the unchanged copy fails:"; cat "$scratch/out"; exit 1; }

# file | line added at its end | fail or pass
cases='
platform/Display.h      | #include "ai/ComputerPlayer.h"                           | fail
platform/Input.h        |   #  include "ai/ComputerPlayer.h"                       | fail
ai/ComputerPlayer.h     | #include "platform/Surface.h"                            | fail
game/GameData.h         | #include "headless/HeadlessGame.h"                       | fail
io/FileIo.h             | #include "game/GameData.h"                               | fail
render/DrawTable.h      | #include "resources/ResLayout.h"                         | fail
resources/Unpack.h      | #include "app/GameRun.h"                                 | fail
app/GameRun.h           | #include "headless/HeadlessGame.h"                       | fail
tools/sim/Simulator.h   | #include "tests/game/GameTestSupport.h"                  | fail
platform/CMakeLists.txt | target_link_libraries(corvane_surfaces PUBLIC corvane_pak) | fail
ai/CMakeLists.txt       | target_link_libraries(corvane_ai PRIVATE corvane_platform)  | fail
net/Socket.h            | #include "game/GameData.h"                               | fail
app/GameRun.h           | #include "ai/ComputerPlayer.h"                           | pass
bench/sim/SimBench.cpp  | #include "tools/sim/Simulator.h"                         | pass
resources/Unpack.h      | #include "io/FolderIo.h"                                 | pass
'
while IFS='|' read -r file line expect; do
  file=$(echo "$file" | xargs)
  expect=$(echo "$expect" | xargs)
  [ -n "$file" ] || continue
  line=${line# }
  line=${line%"${line##*[! ]}"}
  target=$scratch/$file
  had=$([ -e "$target" ] && echo yes || echo no)
  [ "$had" = yes ] && cp "$target" "$scratch/kept"
  mkdir -p "$(dirname "$target")"
  echo "$line" >> "$target"
  at=$(wc -l < "$target")
  if bash "$check" "$scratch" > "$scratch/out" 2>&1; then result=pass; else result=fail; fi
  if [ "$result" != "$expect" ]; then
    echo "$file + '$line': expected $expect, got $result"
    cat "$scratch/out"
    status=1
  elif [ "$expect" = fail ]; then
    # A folder without a row is named as a folder, anything else by its line.
    case $had in
      yes) named="$file:$at:" ;;
      no) named="${file%%/*}/ holds sources but has no row" ;;
    esac
    if ! grep -qF "$named" "$scratch/out"; then
      echo "$file + '$line': the failure does not name $named"
      cat "$scratch/out"
      status=1
    fi
  fi
  if [ "$had" = yes ]; then cp "$scratch/kept" "$target"; else rm -rf "$scratch/${file%%/*}"; fi
done <<< "$cases"

bash "$check" "$scratch" > "$scratch/out" 2>&1 || { echo "the copy does not pass again once restored:"; cat "$scratch/out"; status=1; }
[ "$status" -eq 0 ] && echo "layers_planted: every planted wrong way was found"
exit "$status"
