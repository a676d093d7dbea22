#!/usr/bin/env bash
# usage: keys.sh CASE
# The keys beside play in the real game on its own X server:
#   quit_key    Ctrl+Q on the human's turn ends the game with status 0.
#   alt_enter   with the gold frame on a card, Alt+Enter switches to full
#               screen and back, and the card stays in the hand, the table
#               as it was.
#   sound_key   M switches the sound off and on, and the settings keep it.
#   focus_loss  another window taking the keyboard during the deal holds the
#               game: "PAUSED" shows and nothing moves; back in the game, P
#               goes on to the human's turn.
source "$(dirname "$0")/lib.sh"
case_name=${1:?a case of keys.sh}

# Where "PAUSED" is drawn, in the middle of the table.
readonly PAUSED_MARK=(350 290 100 16)
readonly TABLE=(0 0 800 560) # all but the clock's row

# start_windowed: the game in an 800x600 window of a 1024x768 screen, with
# the keyboard; sets game to the window's id.
start_windowed() {
  e2e_start_xvfb 1024x768
  e2e_copy_game
  cd "$E2E_WORK"
  e2e_launch "$E2E_GAME/corvane"
  e2e_wait_dialog >/dev/null
  # To the "Options" page, past the players, "Partnerships" and "Slow
  # animation" to "Windowed", check it, start.
  xdotool key --delay 60 Right Right Right Right Right Right Tab Tab Tab Tab space Return
  local WINDOW X Y WIDTH HEIGHT SCREEN
  game=$(e2e_wait_window Corvane 20 800x600)
  e2e_geometry "$game"
  e2e_scale 1 1 "$X" "$Y" "$WIDTH" "$HEIGHT"
  e2e_focus "$game"
}

# gold SHOT X Y W H: the share of gold in the region, in percent.
gold() { e2e_gold_share "$@"; }

# sig SHOT X Y W H: a signature of the region's pixels.
sig() { e2e_regions "$1" sig "${@:2}"; }

case $case_name in
  quit_key)
    start_windowed
    e2e_wait_human_turn 45 >/dev/null
    xdotool key ctrl+q
    e2e_wait_exit 15
    e2e_expect_status 0
    ;;
  alt_enter)
    start_windowed
    e2e_wait_human_turn 45 >/dev/null
    xdotool key Right
    deadline=$(($(now_ms) + 4000))
    until (($(gold "$(e2e_shot framed)" "${HIGHLIGHT_STRIP[@]}") > 0)); do
      (($(now_ms) < deadline)) || e2e_fail "Right showed no frame on the hand"
      sleep 0.1
    done
    before=$(sig "$(e2e_last_shot)" "${TABLE[@]}")
    xdotool key alt+Return
    deadline=$(($(now_ms) + 10000))
    until [[ -n $(e2e_window_named Corvane 1024x768) ]]; do
      (($(now_ms) < deadline)) || e2e_fail "Alt+Enter did not switch to full screen"
      sleep 0.1
    done
    sleep 1
    xdotool key alt+Return
    deadline=$(($(now_ms) + 10000))
    until [[ -n $(e2e_window_named Corvane 800x600) ]]; do
      (($(now_ms) < deadline)) || e2e_fail "Alt+Enter did not switch back to the window"
      sleep 0.1
    done
    game=$(e2e_wait_window Corvane 10 800x600)
    e2e_geometry "$game"
    e2e_scale 1 1 "$X" "$Y" "$WIDTH" "$HEIGHT"
    # The same picture again: no card left the hand, nothing else changed.
    deadline=$(($(now_ms) + 5000))
    until [[ $(sig "$(e2e_shot back)" "${TABLE[@]}") == "$before" ]]; do
      (($(now_ms) < deadline)) || e2e_fail "the table changed with Alt+Enter"
      sleep 0.2
    done
    e2e_expect cloth "the human's table spot after Alt+Enter" "$(e2e_last_shot)" "${SPOT_STRIP[@]}"
    e2e_focus "$game"
    e2e_escape
    ;;
  sound_key)
    settings=$XDG_CONFIG_HOME/corvane/corvane.conf
    start_windowed
    e2e_wait_human_turn 45 >/dev/null
    for want in false true; do
      xdotool key m
      deadline=$(($(now_ms) + 5000))
      until [[ -f $settings ]] && grep -qx "sound=$want" "$settings"; do
        (($(now_ms) < deadline)) || e2e_fail "M did not keep sound=$want: $(tr '\n' ' ' <"$settings" 2>&1)"
        sleep 0.1
      done
    done
    e2e_escape
    ;;
  focus_loss)
    start_windowed
    xmessage -geometry +930+700 -buttons '' "elsewhere" &
    helper_pids+=($!)
    deadline=$(($(now_ms) + 10000))
    until other=$(e2e_window_named xmessage); do
      (($(now_ms) < deadline)) || e2e_fail "no other window appeared"
      sleep 0.1
    done
    xdotool windowfocus --sync "$other"
    deadline=$(($(now_ms) + 5000))
    until (($(gold "$(e2e_shot unfocused)" "${PAUSED_MARK[@]}") > 0)); do
      (($(now_ms) < deadline)) || e2e_fail "\"PAUSED\" did not show when the focus went"
      sleep 0.1
    done
    held=$(sig "$(e2e_last_shot)" "${TABLE[@]}")
    sleep 1.5
    [[ $(sig "$(e2e_shot still-held)" "${TABLE[@]}") == "$held" ]] || e2e_fail "the table moved while held"
    e2e_focus "$game"
    sleep 0.5
    [[ $(sig "$(e2e_shot refocused)" "${TABLE[@]}") == "$held" ]] || e2e_fail "the focus back resumed without P"
    xdotool key p
    e2e_wait_human_turn 45 >/dev/null
    (($(gold "$(e2e_last_shot)" "${PAUSED_MARK[@]}") == 0)) || e2e_fail "\"PAUSED\" stays after P"
    e2e_escape
    ;;
  *) e2e_fail "no case $case_name in keys.sh" ;;
esac
e2e_expect_folder "$E2E_GAME" corvane res126.pak
e2e_log "passed"
