#!/usr/bin/env bash
# The game killed (kill -9) a few milliseconds after the start button, while
# it unpacks: the next start plays, Escape ends it with status 0, and nothing
# unpacked is left beside the program.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 800x600
e2e_copy_game
for delay_ms in 2 15 40; do
  e2e_launch "$E2E_GAME/corvane"
  e2e_wait_dialog >/dev/null
  xdotool key Return
  sleep "$(printf '0.%03d' "$delay_ms")"
  kill -9 "$game_pid"
  e2e_wait_exit 10
  e2e_expect_status 137
  e2e_log "killed after $delay_ms ms; the program folder holds: $(cd "$E2E_GAME" && ls -A | tr '\n' ' ')"

  e2e_launch "$E2E_GAME/corvane"
  e2e_wait_dialog >/dev/null
  xdotool key Return
  e2e_wait_window Corvane 20 800x600 >/dev/null
  e2e_escape
  e2e_expect_folder "$E2E_GAME" corvane res126.pak
done
e2e_log "passed"
