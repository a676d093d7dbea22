#!/usr/bin/env bash
# The game with the dialog's defaults (Enter: four players, full screen): on
# the human's turn the table shows the three computer hands and the human's,
# a click plays one card onto the table, Escape ends with status 0 and the
# unpacked tree is gone from beside the program.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 800x600
e2e_copy_game
# Started from another folder: the program finds its archive beside itself.
cd "$E2E_WORK"
e2e_launch "$E2E_GAME/corvane"
e2e_wait_dialog >/dev/null
xdotool key Return

game=$(e2e_wait_window Corvane 20)
e2e_geometry "$game"
[[ "$X,$Y ${WIDTH}x$HEIGHT" == "0,0 800x600" ]] || e2e_fail "the game window is at $X,$Y ${WIDTH}x$HEIGHT, not over the whole screen"

turn=$(e2e_wait_human_turn 45)
e2e_expect back "the right player's hand" "$turn" 680 235 75 120
e2e_expect back "the top player's hand" "$turn" 360 20 75 120
e2e_expect back "the left player's hand" "$turn" 65 235 75 120
e2e_expect face "the human's hand" "$turn" 180 540 390 16
e2e_expect cloth "the cloth" "$turn" 560 395 50 20

played=$(e2e_play_card "$turn")
e2e_expect cloth "the cloth" "$played" 560 395 50 20
e2e_expect face "the rest of the human's hand" "$played" 200 540 330 16

e2e_escape
e2e_expect_folder "$E2E_GAME" corvane res126.pak
e2e_log "passed"
