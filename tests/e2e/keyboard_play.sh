#!/usr/bin/env bash
# Play without the mouse: on the human's turn no highlight is seen until an
# arrow key; Right shows the gold frame on a card of the hand, Return plays
# that card onto the table, and Escape ends with status 0. The game window
# carries the generated icon.
source "$(dirname "$0")/lib.sh"


e2e_start_xvfb 800x600
e2e_copy_game
e2e_launch "$E2E_GAME/corvane"
e2e_wait_dialog >/dev/null
xdotool key Return
game=$(e2e_wait_window Corvane 20)
icon=$(xprop -id "$game" -f _NET_WM_ICON 32c _NET_WM_ICON | head -c 300; true)
[[ $icon == *"= 256, 256,"* ]] || e2e_fail "the game window has no 256 x 256 icon: ${icon:0:80}"

turn=$(e2e_wait_human_turn 45)
(($(e2e_gold_share "$turn" "${HIGHLIGHT_STRIP[@]}") == 0)) || e2e_fail "a highlight shows before any arrow key"
e2e_expect cloth "the human's table spot before the key" "$turn" "${SPOT_STRIP[@]}"

xdotool key Right
deadline=$(($(now_ms) + 4000))
until (($(e2e_gold_share "$(e2e_shot highlight)" "${HIGHLIGHT_STRIP[@]}") >= 8)); do
  (($(now_ms) < deadline)) || e2e_fail "Right showed no highlight over the hand ($(e2e_gold_share "$(e2e_last_shot)" "${HIGHLIGHT_STRIP[@]}")% gold)"
  sleep 0.1
done

xdotool key Return
deadline=$(($(now_ms) + 4000))
until e2e_human_card_on_table "$(e2e_shot played)" "$turn"; do
  (($(now_ms) < deadline)) || e2e_fail "Return played no card onto the table"
  sleep 0.1
done
(($(e2e_gold_share "$(e2e_last_shot)" "${HIGHLIGHT_STRIP[@]}") == 0)) || e2e_fail "the highlight stays while the card travels"

e2e_escape
e2e_log "passed"
