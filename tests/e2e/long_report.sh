#!/usr/bin/env bash
# A failure report with a line far wider than the screen (a missing picture
# in a program folder of long names): the message box wraps it and fits a
# 1024x768 screen whole, while stderr keeps the exact report.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 1024x768
program=$E2E_GAME/$(printf 'a-folder-name-of-sixty-characters-%.0s' 1 2 3 | cut -c1-60)
program=$program/$(printf 'x%.0s' {1..70})/$(printf 'y%.0s' {1..70})
mkdir -p "$program"
cp "$CORVANE_EXE" "$program/corvane"
e2e_archive_without "$program/res126.pak" Bitmaps/mouse.bmp

e2e_launch "$program/corvane"
e2e_wait_dialog >/dev/null
xdotool key Return
box=$(e2e_wait_window Corvane 20)
e2e_geometry "$box"
e2e_log "message box ${WIDTH}x$HEIGHT at $X,$Y"
((X >= 0 && Y >= 0 && X + WIDTH <= 1024 && Y + HEIGHT <= 768)) \
  || e2e_fail "the box ${WIDTH}x$HEIGHT at $X,$Y does not fit the 1024x768 screen"
e2e_dismiss_report "$box" CreateSurfaceFromFile
grep -qF "cannot open $program/res/Bitmaps/mouse.bmp: No such file or directory" "$E2E_WORK/game.err.log" \
  || e2e_fail "stderr lacks the report's line as it is: $(cat "$E2E_WORK/game.err.log")"
e2e_expect_folder "$program" corvane res126.pak
e2e_log "passed"
