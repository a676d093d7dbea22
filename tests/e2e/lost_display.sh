#!/usr/bin/env bash
# The X server goes away at several instants from Enter on: while the
# dialog closes, while the archive unpacks and the display opens, while the
# pictures load, and while the game waits for the human. Each time the game
# ends with status 1, saying why on stderr, and nothing unpacked is left.
source "$(dirname "$0")/lib.sh"

e2e_copy_game
for when in 0 10 30 80 200 play; do
  e2e_start_xvfb 800x600
  e2e_launch "$E2E_GAME/corvane"
  e2e_wait_dialog >/dev/null
  xdotool key Return
  if [[ $when == play ]]; then
    e2e_wait_window Corvane 20 >/dev/null
    e2e_wait_human_turn 45 >/dev/null
  else
    sleep "$(printf '0.%03d' "$when")"
  fi
  # The server closes its connections and goes, as one that is stopped does.
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  e2e_wait_exit 20
  e2e_log "X server gone ($when ms after Enter): $(tr '\r\n' '  ' <"$E2E_WORK/game.err.log" | cut -c1-200)"
  e2e_expect_status 1
  [[ -s $E2E_WORK/game.err.log ]] || e2e_fail "nothing said on stderr"
  e2e_expect_folder "$E2E_GAME" corvane res126.pak
done
e2e_log "passed"
