#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP while the game sleeps waiting for the human,
# with no X event to wake it: the game ends by the signal at once (the
# shell's status 128 + its number), and nothing is left.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 800x600
e2e_copy_game
for signal in TERM INT HUP; do
  # A shell starts background commands with SIGINT ignored, and the game
  # leaves ignored what it was started with.
  e2e_launch env --default-signal=INT "$E2E_GAME/corvane"
  e2e_wait_dialog >/dev/null
  xdotool key Return
  e2e_wait_window Corvane 20 >/dev/null
  e2e_wait_human_turn 45 >/dev/null
  kill -s "$signal" "$game_pid"
  # The clock's next minute is the longest the loop would sleep.
  e2e_wait_exit 10
  e2e_expect_status $((128 + $(kill -l "$signal")))
  e2e_expect_folder "$E2E_GAME" corvane res126.pak
  e2e_log "SIG$signal ended the waiting game"
done
e2e_log "passed"
