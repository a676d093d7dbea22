#!/usr/bin/env bash
# usage: play.sh CASE
# The game started from its dialog, one case a row of the table below: the
# screen, the keys that choose in the dialog, the game window it must open
# (and sizes the window is then given), what the table shows on the human's
# first turn, how the human plays a card, and what shows after it. The game
# is started from another folder (it finds its archive beside itself), its
# window carries the generated icon, Escape ends it with status 0, and no
# unpacked tree is left beside the program.
# shellcheck disable=SC2034 # the regions and the keys are read by their names
source "$(dirname "$0")/lib.sh"
case_name=${1:?a case of play.sh}

# ---- what is looked at: KIND|DESCRIPTION|X Y W H on the 800x600 table -------
# KIND is back, face or cloth (e2e_expect), no-highlight (no gold in the
# region), or sharp (the corners of the human's hand, e2e_expect_sharp_hand).
readonly RIGHT_HAND="back|the right player's hand|680 235 75 120"
readonly TOP_HAND="back|the top player's hand|360 20 75 120"
readonly LEFT_HAND="back|the left player's hand|65 235 75 120"
readonly HUMAN_HAND="face|the human's hand|180 540 390 16"
readonly REST_OF_HAND="face|the rest of the human's hand|200 540 330 16"
readonly CLOTH="cloth|the cloth|560 395 50 20"
readonly SHARP_HAND="sharp|the corners of the human's hand|"
# Three players: the two computer hands at the top, none where a fourth sits.
readonly RIGHT_OF_THREE="back|the right player's hand (top right)|680 20 75 120"
readonly LEFT_OF_THREE="back|the left player's hand (top left)|195 20 75 120"
readonly NO_FOURTH_RIGHT="cloth|the place of a fourth player's hand on the right|680 235 75 120"
readonly NO_FOURTH_TOP="cloth|the place of a fourth player's hand at the top|360 20 75 100"
# The keyboard's highlight is not seen until an arrow key.
readonly NO_HIGHLIGHT="no-highlight|a highlight shows before any arrow key|${HIGHLIGHT_STRIP[*]}"
readonly SPOT_BEFORE_KEY="cloth|the human's table spot before the key|${SPOT_STRIP[*]}"

# ---- the dialog's keys (the tab bar has the focus) ------------------------------
readonly DEFAULTS="Return"
# To the last page ("Options"), into it, the arrow key from "4 players" to "3
# players" (which disables "Partnerships"), past "Slow animation" to
# "Windowed", check it, start.
readonly THREE_WINDOWED="Right Right Right Right Right Right Tab Down Tab Tab space Return"
# To the "Options" page, past the players, "Partnerships" and "Slow
# animation" to "Windowed", check it, start.
readonly WINDOWED="Right Right Right Right Right Right Tab Tab Tab Tab space Return"

# ---- the cases ---------------------------------------------------------------------
# window: "full NUM/DEN" covers the screen with the table drawn at NUM/DEN;
# "window" is an 800x600 window, then resized to each WxH:NUM/DEN given, the
# turn judged at each size. play: click (a round of clicks over the hand) or
# keys (Right shows the highlight, Return plays the framed card). finally:
# sheet plays the rest of the hand by keys to its score sheet, whose hand is
# then in the statistics file.
#
# case                   | screen    | dialog         | window                           | at the turn                                                           | play  | after the play     | finally
readonly CASES="
defaults_play_a_card   | 800x600   | DEFAULTS       | full 1/1                         | RIGHT_HAND TOP_HAND LEFT_HAND HUMAN_HAND CLOTH                        | click | CLOTH REST_OF_HAND |
three_players_windowed | 1024x768  | THREE_WINDOWED | window                           | RIGHT_OF_THREE LEFT_OF_THREE HUMAN_HAND NO_FOURTH_RIGHT NO_FOURTH_TOP | click | REST_OF_HAND       |
keyboard_play          | 800x600   | DEFAULTS       | full 1/1                         | NO_HIGHLIGHT SPOT_BEFORE_KEY                                          | keys  |                    |
fullscreen_1920        | 1920x1080 | DEFAULTS       | full 9/5                         | TOP_HAND HUMAN_HAND SHARP_HAND                                        | click | REST_OF_HAND       | sheet
window_resized_twice   | 1600x1200 | WINDOWED       | window 1000x750:5/4 1200x900:3/2 | HUMAN_HAND SHARP_HAND                                                 | click | REST_OF_HAND       |
"

case_row=$(grep -E "^$case_name +\|" <<<"$CASES") || e2e_fail "no case $case_name in play.sh"
IFS='|' read -r _ screen dialog window_field at_turn play after_play finally <<<"$case_row"
for field in screen dialog play finally; do
  read -r "${field?}" <<<"${!field}"
done
read -r window_kind window_sizes <<<"$window_field"
read -r -a window_sizes <<<"$window_sizes"

# judge SHOT SUFFIX NAME...: every region named holds what it should; SUFFIX
# is added to each description.
judge() {
  local shot=$1 suffix=$2 name kind what box
  shift 2
  for name in "$@"; do
    IFS='|' read -r kind what box <<<"${!name}"
    read -r -a box <<<"$box"
    case $kind in
      sharp) e2e_expect_sharp_hand "$shot" ;;
      no-highlight) (($(e2e_gold_share "$shot" "${box[@]}") == 0)) || e2e_fail "$what$suffix" ;;
      *) e2e_expect "$kind" "$what$suffix" "$shot" "${box[@]}" ;;
    esac
  done
}

# Right shows the gold frame on a card of the hand, Return plays that card
# onto the table, and the frame is gone while the card travels.
play_by_keys() {
  local turn=$1 deadline
  xdotool key Right
  deadline=$(($(now_ms) + 4000))
  until (($(e2e_gold_share "$(e2e_shot highlight)" "${HIGHLIGHT_STRIP[@]}") >= HIGHLIGHT_GOLD)); do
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
  e2e_last_shot
}

e2e_start_xvfb "$screen"
e2e_copy_game
cd "$E2E_WORK"
e2e_launch "$E2E_GAME/corvane"
e2e_wait_dialog >/dev/null
read -r -a keys <<<"${!dialog}"
xdotool key --delay 60 "${keys[@]}"

game=$(e2e_wait_window Corvane 20)
icon=$(xprop -id "$game" -f _NET_WM_ICON 32c _NET_WM_ICON | head -c 300 || true)
[[ $icon == *"= 256, 256,"* ]] || e2e_fail "the game window has no 256 x 256 icon: ${icon:0:80}"
e2e_geometry "$game"
read -r screen_w screen_h <<<"${screen/x/ }"
if [[ $window_kind == full ]]; then
  [[ "$X,$Y ${WIDTH}x$HEIGHT" == "0,0 $screen" ]] || e2e_fail "the game window is at $X,$Y ${WIDTH}x$HEIGHT, not over the whole screen"
  e2e_scale "${window_sizes[0]%/*}" "${window_sizes[0]#*/}" 0 0 "$screen_w" "$screen_h"
  window_sizes=()
else
  [[ "${WIDTH}x$HEIGHT" == 800x600 ]] || e2e_fail "the game window is ${WIDTH}x$HEIGHT, not an 800x600 window"
  e2e_scale 1 1 "$X" "$Y" "$WIDTH" "$HEIGHT"
fi

# The turn is judged on its own screenshot: right after the click the next
# player's card may already be leaving its hand, face up.
read -r -a regions <<<"$at_turn"
if ((${#window_sizes[@]} > 0)); then
  for size in "${window_sizes[@]}"; do
    read -r w h num den <<<"${size//[x:\/]/ }"
    xdotool windowsize --sync "$game" "$w" "$h"
    e2e_geometry "$game"
    [[ "${WIDTH}x$HEIGHT" == "${w}x$h" ]] || e2e_fail "the window is ${WIDTH}x$HEIGHT after resizing to ${w}x$h"
    e2e_scale "$num" "$den" "$X" "$Y" "$WIDTH" "$HEIGHT"
    e2e_focus "$game"
    turn=$(e2e_wait_human_turn 45)
    judge "$turn" " at ${w}x$h" "${regions[@]}"
  done
else
  turn=$(e2e_wait_human_turn 45)
  judge "$turn" "" "${regions[@]}"
fi

case $play in
  click) played=$(e2e_play_card "$turn") ;;
  keys) played=$(play_by_keys "$turn") ;;
  *) e2e_fail "no way to play: $play" ;;
esac
read -r -a regions <<<"$after_play"
judge "$played" "" "${regions[@]}"
# expect_statistics NAME=VALUE...: soon, the statistics file's one way of
# playing has these values.
expect_statistics() {
  local file=$XDG_DATA_HOME/corvane/statistics.json pair deadline=$(($(now_ms) + 5000))
  for pair in "$@"; do
    until [[ -f $file ]] && grep -qE "^ *\"${pair%%=*}\": ${pair#*=},?\$" "$file"; do
      (($(now_ms) < deadline)) || e2e_fail "the statistics lack ${pair/=/ }: $(tr -d '\n ' <"$file" 2>&1)"
      sleep 0.1
    done
  done
}

if [[ $finally == sheet ]]; then
  e2e_play_hand_by_keys 150 >/dev/null
  expect_statistics players=4 partnerships=false 'level="book"' hands_played=1 tricks_played=10 \
    matches_played=1 matches_unfinished=1
fi

e2e_escape
# The match left after its first hand stays unfinished.
[[ $finally != sheet ]] || expect_statistics hands_played=1 matches_unfinished=1 matches_lost=0
e2e_expect_folder "$E2E_GAME" corvane res126.pak
e2e_log "passed"
