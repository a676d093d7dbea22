#!/usr/bin/env bash
# "3 players" and "Windowed" chosen in the dialog with the keyboard: the game
# opens an 800x600 window on a larger screen, shows two computer hands (top
# right and top left) and the human's, no hand where a fourth player would
# sit; a click plays a card; Escape ends with status 0 and no "res" is left.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 1024x768
e2e_copy_game
e2e_launch "$E2E_GAME/corvane"
e2e_wait_dialog >/dev/null
# The tab bar has the focus: to the last page ("Options"), into it, the
# arrow key from "4 players" to "3 players" (which disables "Partnerships"),
# past "Slow animation" to "Windowed", check it, start.
xdotool key --delay 60 Right Right Right Right Right Right Tab Down Tab Tab space Return

game=$(e2e_wait_window Corvane 20)
e2e_geometry "$game"
[[ "${WIDTH}x$HEIGHT" == 800x600 ]] || e2e_fail "the game window is ${WIDTH}x$HEIGHT, not an 800x600 window"
OX=$X
OY=$Y
e2e_log "game window at $OX,$OY"

turn=$(e2e_wait_human_turn 45)
e2e_expect back "the right player's hand (top right)" "$turn" 680 20 75 120
e2e_expect back "the left player's hand (top left)" "$turn" 195 20 75 120
e2e_expect face "the human's hand" "$turn" 180 540 390 16
e2e_expect cloth "the place of a fourth player's hand on the right" "$turn" 680 235 75 120
e2e_expect cloth "the place of a fourth player's hand at the top" "$turn" 360 20 75 100

# Right after the click the next player's card may already be leaving its
# hand, face up: the computer hands are judged on the turn's screenshot.
played=$(e2e_play_card "$turn")
e2e_expect face "the rest of the human's hand" "$played" 200 540 330 16

e2e_escape
e2e_expect_folder "$E2E_GAME" corvane res126.pak
e2e_log "passed"
