#!/usr/bin/env bash
# An archive whose last entry is a marker of another archive ("dumm" but
# neither "dumm126" nor "dummy2_"): after the dialog the program unpacks,
# rejects it, deletes what it unpacked and ends with status 0, without a
# message and before any game window appears.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 800x600
cp "$CORVANE_EXE" "$E2E_GAME/corvane"
"$CORVANE_MARKER_PAK" "$E2E_GAME/res126.pak" "$CORVANE_ASSET_TREE" dummy3_foreign 2>"$E2E_WORK/pak.log"
"$CORVANE_PAK_TOOL" list "$E2E_GAME/res126.pak" | tail -n 1 | grep -q $'\tdummy3_foreign\t' \
  || e2e_fail "the archive does not end with the foreign marker"

e2e_launch "$E2E_GAME/corvane"
e2e_wait_dialog >/dev/null
xdotool key Return
deadline=$(($(now_ms) + 20000))
while e2e_game_running; do
  if id=$(e2e_window_named Corvane); then
    e2e_shot game-window >/dev/null
    e2e_fail "a game window appeared (id $id)"
  fi
  (($(now_ms) < deadline)) || e2e_fail "the program did not end"
  sleep 0.05
done
e2e_wait_exit 1
e2e_expect_status 0
e2e_expect_folder "$E2E_GAME" corvane res126.pak
if grep -q "Error" "$E2E_WORK/game.err.log"; then
  e2e_fail "the program reported something: $(cat -v "$E2E_WORK/game.err.log")"
fi
e2e_log "passed"
