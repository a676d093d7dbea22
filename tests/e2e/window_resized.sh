#!/usr/bin/env bash
# "Windowed" in the dialog: an 800x600 window that can be resized. After each
# of two resizes at the human's first turn (to 1000x750, scale 1.25, then
# 1200x900, scale 1.5) the table fills the window at the new scale and the
# corners of the human's cards are sharp; then a card is played.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 1600x1200
e2e_copy_game
e2e_launch "$E2E_GAME/corvane"
e2e_wait_dialog >/dev/null
# To the "Options" page, past the players, "Partnerships" and "Slow animation" to
# "Windowed", check it, start.
xdotool key --delay 60 Right Right Right Right Right Right Tab Tab Tab Tab space Return

game=$(e2e_wait_window Corvane 20)
e2e_geometry "$game"
[[ "${WIDTH}x$HEIGHT" == 800x600 ]] || e2e_fail "the game window is ${WIDTH}x$HEIGHT, not an 800x600 window"

for size in "1000 750 5 4" "1200 900 3 2"; do
  read -r w h num den <<<"$size"
  xdotool windowsize --sync "$game" "$w" "$h"
  e2e_geometry "$game"
  [[ "${WIDTH}x$HEIGHT" == "${w}x$h" ]] || e2e_fail "the window is ${WIDTH}x$HEIGHT after resizing to ${w}x$h"
  e2e_scale "$num" "$den" "$X" "$Y" "$WIDTH" "$HEIGHT"
  e2e_focus "$game"
  turn=$(e2e_wait_human_turn 45)
  e2e_expect face "the human's hand at ${w}x$h" "$turn" 180 540 390 16
  e2e_expect_sharp_hand "$turn"
done
played=$(e2e_play_card "$turn")
e2e_expect face "the rest of the human's hand" "$played" 200 540 330 16

e2e_escape
e2e_log "passed"
