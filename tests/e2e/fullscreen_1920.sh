#!/usr/bin/env bash
# Full screen on a 1920x1080 desktop: the table is drawn at 1.8 from the large
# pictures, centred with bars left and right; the first hand is played to its
# score sheet (a click, then the keyboard); the corners of the human's cards
# are sharp: their hardest edge is as hard as the 1x
# pictures show at 1:1 (a 1x card stretched to 1.8 reaches about 55% of it).
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 1920x1080
e2e_copy_game
e2e_launch "$E2E_GAME/corvane"
e2e_wait_dialog >/dev/null
xdotool key Return

game=$(e2e_wait_window Corvane 20)
e2e_geometry "$game"
[[ "$X,$Y ${WIDTH}x$HEIGHT" == "0,0 1920x1080" ]] || e2e_fail "the game window is at $X,$Y ${WIDTH}x$HEIGHT, not over the whole screen"
e2e_scale 9 5 0 0 1920 1080

turn=$(e2e_wait_human_turn 45)
e2e_expect back "the top player's hand" "$turn" 360 20 75 120
e2e_expect face "the human's hand" "$turn" 180 540 390 16
e2e_expect_sharp_hand "$turn"

played=$(e2e_play_card "$turn")
e2e_expect face "the rest of the human's hand" "$played" 200 540 330 16
e2e_play_hand_by_keys 150 >/dev/null

e2e_escape
e2e_log "passed"
