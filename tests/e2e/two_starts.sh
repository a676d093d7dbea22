#!/usr/bin/env bash
# Two games started in one folder, Enter pressed in both dialogs at once (a
# double-click on the launcher does the same): both play, each after a wait
# that its --verbose timeline shows, and nothing unpacked is left. The test
# holds the folder's lock, as a third start would, until both wait: without
# it the first game may be done with the folder before the second asks.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 800x600
e2e_copy_game
for game in a b; do
  "$E2E_GAME/corvane" --verbose >"$E2E_WORK/$game.out.log" 2>"$E2E_WORK/$game.err.log" &
  other_pids+=($!)
done
e2e_log "started games ${other_pids[*]}"

# Both dialogs, painted.
deadline=$(($(now_ms) + 20000))
until dialogs=($(e2e_windows_named "Corvane (Freeware)")) && ((${#dialogs[@]} == 2)); do
  (($(now_ms) < deadline)) || e2e_fail "not two dialogs within 20 s"
  sleep 0.1
done
sleep 1
e2e_shot dialogs >/dev/null
exec {hold}<"$E2E_GAME"
flock -n "$hold" || e2e_fail "could not take the program folder's lock"
xdotool windowfocus --sync "${dialogs[0]}" key Return windowfocus --sync "${dialogs[1]}" key Return
e2e_log "Enter in both dialogs"
deadline=$(($(now_ms) + 20000))
until (($(grep -l "waiting for another start of the game in $E2E_GAME" "$E2E_WORK"/a.err.log "$E2E_WORK"/b.err.log | wc -l) == 2)); do
  (($(now_ms) < deadline)) || e2e_fail "not both games waiting within 20 s: $(cat -v "$E2E_WORK"/*.err.log)"
  sleep 0.05
done
exec {hold}<&-
e2e_log "both waited; the folder's lock let go"

deadline=$(($(now_ms) + 30000))
until windows=($(e2e_windows_named Corvane)) && ((${#windows[@]} == 2)); do
  for pid in "${other_pids[@]}"; do
    kill -0 "$pid" 2>/dev/null || e2e_fail "a game ended before its window showed: $(cat -v "$E2E_WORK"/*.err.log)"
  done
  (($(now_ms) < deadline)) || e2e_fail "not two game windows within 30 s"
  sleep 0.1
done
sleep 1
e2e_shot two-games >/dev/null
for id in "${windows[@]}"; do
  xdotool windowfocus --sync "$id" key Escape
done
for pid in "${other_pids[@]}"; do
  deadline=$(($(now_ms) + 15000))
  while kill -0 "$pid" 2>/dev/null && (($(now_ms) < deadline)); do sleep 0.05; done
  status=0
  wait "$pid" || status=$?
  ((status == 0)) || e2e_fail "game $pid ended with status $status: $(cat -v "$E2E_WORK"/*.err.log)"
done
other_pids=()

dones=$(grep -l "the other start is done with $E2E_GAME" "$E2E_WORK"/a.err.log "$E2E_WORK"/b.err.log | wc -l || true)
((dones == 2)) || e2e_fail "$dones of the two games logged the end of their wait"
grep -h "another start\|other start is done" "$E2E_WORK"/a.err.log "$E2E_WORK"/b.err.log >&2
e2e_expect_folder "$E2E_GAME" corvane res126.pak
e2e_log "passed"
