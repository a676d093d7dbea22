#!/usr/bin/env bash
# An archive without the pointer picture: loading fails, the game window
# closes, the CreateSurfaceFromFile() report goes to stderr and into a
# message box; once it is dismissed the program ends with status 1 and
# leaves no unpacked tree behind.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 800x600
cp "$CORVANE_EXE" "$E2E_GAME/corvane"
e2e_archive_without "$E2E_GAME/res126.pak" Bitmaps/mouse.bmp

e2e_launch "$E2E_GAME/corvane"
e2e_wait_dialog >/dev/null
xdotool key Return

# The report is written before the box is shown.
deadline=$(($(now_ms) + 20000))
until grep -q "Error in function" "$E2E_WORK/game.err.log"; do
  e2e_game_running || break
  (($(now_ms) < deadline)) || e2e_fail "no report within 20 s"
  sleep 0.05
done
e2e_game_running || e2e_fail "the program ended without showing a message box"
box=$(e2e_wait_window Corvane 10)
e2e_geometry "$box"
e2e_log "message box ${WIDTH}x$HEIGHT at $X,$Y"
((WIDTH < 800 && HEIGHT < 600)) || e2e_fail "the window shown is ${WIDTH}x$HEIGHT, not a message box"
[[ $(e2e_visible_windows | wc -l) == 1 ]] || e2e_fail "the game window is still there beside the message box"
e2e_dismiss_report "$box" CreateSurfaceFromFile
e2e_expect_folder "$E2E_GAME" corvane res126.pak
e2e_log "passed"
