#!/usr/bin/env bash
# "Exit" in the options dialog ends the program at once with status 0 and
# creates nothing in the program folder.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 800x600
e2e_copy_game
e2e_launch "$E2E_GAME/corvane"
e2e_wait_dialog >/dev/null
# The tab bar has the focus; the "Keys" page holds nothing that takes it, so
# Tab moves on to "Exit", which Space presses.
xdotool key --delay 60 Right Tab space
e2e_wait_exit 15
e2e_expect_status 0
e2e_expect_folder "$E2E_GAME" corvane res126.pak
e2e_log "passed"
