#!/usr/bin/env bash
# The life of the unpacked tree under bad luck, with the real program on an
# Xvfb of its own: a kill at the deletion's unlinkat calls (strace), two
# starts in one folder at once, the X server killed after Enter, a root run
# of a copy installed under /usr (in a mount namespace of its own), files of
# the user's own in a "RES" folder, and SIGTERM while the game sleeps.
# For each: what happened, the time and peak memory of the game process
# (/usr/bin/time), and what was left on disk.
# Usage: measure-tree-life.sh [BUILD_DIR] [ROW...]; rows: killed_deleting
# two_starts x_server_lost installed_root user_files sigterm_sleeping.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
rows=("$@")
((${#rows[@]})) || rows=(killed_deleting two_starts x_server_lost installed_root user_files sigterm_sleeping)
export CORVANE_EXE=${CORVANE_EXE:-$build/bin/corvane}
export CORVANE_PAK=${CORVANE_PAK:-$build/bin/res126.pak}
export E2E_NAME=measure-tree-life
unset E2E_ARTIFACTS
source "$root/tests/e2e/lib.sh"
# A failed wait is a figure here, not the end of the measurement.
trap - ERR
set +e
# The game's own words on stderr, without the --verbose timeline.
said() { grep -v -e '^corvane: \[' -e '^QStandardPaths' "$1" | tr '\r\n' '  ' | cut -c1-${2:-200}; }

left() { (cd "$1" && find . -mindepth 1 -maxdepth 1 ! -name corvane ! -name res126.pak | sed 's|^\./||' | sort | tr '\n' ' '); }
left_kb() {
  (cd "$1" && find . -mindepth 1 -maxdepth 1 ! -name corvane ! -name res126.pak -exec du -sk {} + | awk '{ s += $1 } END { print s + 0 }')
}
fresh_game() {
  chmod -R u+w "$E2E_GAME" 2>/dev/null
  rm -rf "$E2E_GAME"
  mkdir -p "$E2E_GAME"
  e2e_copy_game
}
# timed COMMAND...: the game under /usr/bin/time, its figures in $E2E_WORK/time.txt.
timed() { /usr/bin/time -f '%e s, %M kB' -o "$E2E_WORK/time.txt" "$@"; }
figures() { cat "$E2E_WORK/time.txt" 2>/dev/null | tail -n 1; }
# The game process under time (its only child).
game_child() { pgrep -P "$game_pid" | head -n 1; }

wait_window_quiet() { # NAME SECONDS
  local deadline=$(($(now_ms) + $2 * 1000))
  until e2e_window_named "$1" >/dev/null; do
    e2e_game_running || return 1
    (($(now_ms) < deadline)) || return 1
    sleep 0.05
  done
}

start_and_enter() { # launches "$@", waits for its dialog and presses Enter
  e2e_launch "$@"
  wait_window_quiet "Corvane (Freeware)" 20 || return 1
  e2e_focus "$(e2e_window_named "Corvane (Freeware)")" >/dev/null 2>&1
  sleep 0.3
  xdotool key Return
}

# wait_end SECONDS: like e2e_wait_exit, but a game still running is killed
# and shows as status "stuck".
wait_end() {
  local deadline=$(($(now_ms) + $1 * 1000))
  while e2e_game_running && (($(now_ms) < deadline)); do sleep 0.05; done
  if e2e_game_running; then
    pkill -9 -P "$game_pid" 2>/dev/null
    kill -9 "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_status=stuck
  else
    wait "$game_pid"
    game_status=$?
  fi
  game_pid=
}

# The game window (or its message box) answered: Escape to the game, Return
# to a box.
answer() {
  local id
  wait_window_quiet Corvane 20 || return
  sleep 0.5
  id=$(e2e_window_named Corvane) || return
  if grep -q "Error in function" "$E2E_WORK/game.err.log"; then
    e2e_focus "$id" >/dev/null 2>&1
    xdotool key Return
  else
    xdotool key Escape
  fi
}

# A start that must play: the game window, then Escape. Prints its outcome.
plays() {
  start_and_enter timed "$E2E_GAME/corvane" || { echo "no dialog"; return; }
  answer
  wait_end 20
  if [[ $game_status == 0 ]]; then echo "plays"; else echo "fails, status $game_status ($(said "$E2E_WORK/game.err.log"))"; fi
}

row_killed_deleting() {
  command -v strace >/dev/null || { echo "killed_deleting: needs strace (Debian package strace)"; return; }
  e2e_start_xvfb 800x600
  fresh_game
  # Which unlinkat calls of the main thread are the deletion's, and which remove a folder.
  start_and_enter strace -f -qq -y -o "$E2E_WORK/unlinkat.log" -e trace=execve,unlinkat "$E2E_GAME/corvane"
  answer
  wait_end 20
  local main calls others folders n filter=()
  main=$(awk '/execve/ { print $1; exit }' "$E2E_WORK/unlinkat.log")
  calls=$(awk -v m="$main" '$1 == m && /unlinkat\(/' "$E2E_WORK/unlinkat.log" | wc -l)
  others=$(awk -v m="$main" '$1 != m && /unlinkat\(/' "$E2E_WORK/unlinkat.log" | wc -l)
  folders=$(awk -v m="$main" '$1 == m && /unlinkat\(/ { ++n; if (/AT_REMOVEDIR/) printf "%d ", n }' "$E2E_WORK/unlinkat.log")
  # strace counts the calls of each thread: when others call unlinkat before
  # the deletion, only the calls in the deletion's folders are counted.
  if ((others > 0)); then
    while IFS= read -r dir; do filter+=(-P "$dir"); done < <(awk -v m="$main" '$1 == m && /unlinkat\(/' "$E2E_WORK/unlinkat.log" | sed -n 's/.*unlinkat([0-9]*<\([^>]*\)>.*/\1/p' | sort -u)
  fi
  echo "killed_deleting: $calls unlinkat calls on the main thread ($others on others); folders at $folders"
  for n in 1 2 $((calls / 2)) $folders; do
    fresh_game
    start_and_enter strace -f -qq -o /dev/null "${filter[@]}" -e trace=unlinkat -e inject=unlinkat:signal=SIGKILL:when=$n "$E2E_GAME/corvane"
    wait_end 30
    local after_kill
    after_kill=$(left "$E2E_GAME")
    echo "  kill at unlinkat $n (status $game_status): left [$after_kill]; next start: $(plays), $(figures); left [$(left "$E2E_GAME")]"
  done
  kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=
}

row_two_starts() {
  e2e_start_xvfb 800x600
  local try ok=0 a b ids pa pb sa sb waited=0
  for try in 1 2 3 4 5 6 7 8 9 10 11 12; do
    fresh_game
    "$E2E_GAME/corvane" --verbose >"$E2E_WORK/a.out" 2>"$E2E_WORK/a.err" & pa=$!
    "$E2E_GAME/corvane" --verbose >"$E2E_WORK/b.out" 2>"$E2E_WORK/b.err" & pb=$!
    local deadline=$(($(now_ms) + 20000))
    until ids=($(for id in $(e2e_visible_windows); do [[ $(xdotool getwindowname "$id" 2>/dev/null) == "Corvane (Freeware)" ]] && echo "$id"; done)) && ((${#ids[@]} == 2)); do
      (($(now_ms) < deadline)) || break
      sleep 0.1
    done
    sleep 0.5
    xdotool windowfocus --sync "${ids[0]}" key Return windowfocus --sync "${ids[1]}" key Return
    deadline=$(($(now_ms) + 30000))
    until (($(e2e_visible_windows | while read -r id; do [[ $(xdotool getwindowname "$id" 2>/dev/null) == Corvane ]] && echo "$id"; done | wc -l) >= 2)); do
      kill -0 "$pa" 2>/dev/null || kill -0 "$pb" 2>/dev/null || break
      (($(now_ms) < deadline)) || break
      sleep 0.1
    done
    sleep 0.5
    for id in $(e2e_visible_windows); do
      [[ $(xdotool getwindowname "$id" 2>/dev/null) == Corvane ]] && xdotool windowfocus --sync "$id" key Escape
    done
    wait "$pa"; sa=$?
    wait "$pb"; sb=$?
    ((sa == 0 && sb == 0)) && ok=$((ok + 1))
    grep -qi "wait" "$E2E_WORK/a.err" "$E2E_WORK/b.err" && waited=$((waited + 1))
    echo "  try $try: statuses $sa $sb; A: $(said "$E2E_WORK/a.err" 120) B: $(said "$E2E_WORK/b.err" 120); left [$(left "$E2E_GAME")]"
  done
  echo "two_starts: both played in $ok of 12 tries; a wait logged in $waited"
  kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=
}

row_x_server_lost() {
  local delay
  for delay in 0 5 10 15 30 60 100; do
    fresh_game
    e2e_start_xvfb 800x600
    start_and_enter timed "$E2E_GAME/corvane"
    sleep "$(printf '0.%03d' "$delay")"
    kill -9 "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=
    wait_end 30
    echo "x_server_lost: killed $delay ms after Enter: status $game_status, $(figures); left [$(left "$E2E_GAME")] $(left_kb "$E2E_GAME") kB; $(said "$E2E_WORK/game.err.log" 140)"
  done
}

row_installed_root() {
  (($(id -u) == 0)) || { echo "installed_root: needs root"; return; }
  command -v unshare >/dev/null || { echo "installed_root: needs unshare"; return; }
  e2e_start_xvfb 800x600
  local usr=$E2E_WORK/usr-local-lib
  mkdir -p "$usr/corvane"
  cp "$CORVANE_EXE" "$usr/corvane/corvane"
  cp "$CORVANE_PAK" "$usr/corvane/res126.pak"
  mkdir -m 700 -p "$E2E_WORK/runtime"
  # /usr/local/lib of this process alone is the copy; the real one is not touched.
  local inner="mount --bind '$usr' /usr/local/lib && exec env XDG_RUNTIME_DIR='$E2E_WORK/runtime' /usr/local/lib/corvane/corvane --verbose"
  local kind
  for kind in played killed; do
    start_and_enter unshare --mount --propagation private sh -c "$inner"
    if [[ $kind == played ]]; then
      wait_window_quiet Corvane 20 && sleep 0.5
      local during=$(left "$usr/corvane") runtime=$(ls -A "$E2E_WORK/runtime" | tr '\n' ' ')
      xdotool key Escape
      wait_end 20
      echo "installed_root: played, status $game_status; while playing beside the program [$during], runtime folder [$runtime]; left [$(left "$usr/corvane")]"
    else
      sleep 0.04
      pkill -9 -P "$game_pid" 2>/dev/null; kill -9 "$game_pid" 2>/dev/null
      wait_end 20
      echo "installed_root: killed 40 ms after Enter; left beside the program [$(left "$usr/corvane")] $(left_kb "$usr/corvane") kB, in the runtime folder [$(ls -A "$E2E_WORK/runtime" | tr '\n' ' ')] $(du -sk "$E2E_WORK/runtime" | cut -f1) kB"
      rm -rf "$usr/corvane/res" "$E2E_WORK/runtime"/*
    fi
  done
  kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=
}

row_user_files() {
  e2e_start_xvfb 800x600
  fresh_game
  mkdir -p "$E2E_GAME/RES/Sounds"
  echo "my song" >"$E2E_GAME/RES/Sounds/mysong.wav"
  echo "my notes" >"$E2E_GAME/RES/notes.txt"
  local outcome
  outcome=$(plays)
  echo "user_files: $outcome, $(figures); RES holds [$(cd "$E2E_GAME/RES" 2>/dev/null && find . -type f | sort | tr '\n' ' ')]"
  kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=
}

row_sigterm_sleeping() {
  e2e_start_xvfb 800x600
  fresh_game
  local try late=0 child t0 t1 ms=()
  for try in 1 2 3 4 5 6 7 8; do
    # Started as a launcher would, not under time(1).
    start_and_enter "$E2E_GAME/corvane"
    wait_window_quiet Corvane 20
    e2e_wait_human_turn 45 >/dev/null 2>&1
    child=$game_pid
    t0=$(now_ms)
    kill -TERM "$child"
    while kill -0 "$child" 2>/dev/null && (($(now_ms) - t0 < 3000)); do sleep 0.01; done
    t1=$(now_ms)
    if kill -0 "$child" 2>/dev/null; then
      late=$((late + 1))
      xdotool mousemove_relative 1 1 # the next X event
    fi
    wait_end 70
    ms+=($((t1 - t0)))
    echo "  try $try: $((t1 - t0)) ms to end (3000: still running), status $game_status; left [$(left "$E2E_GAME")]"
  done
  echo "sigterm_sleeping: $late of 8 still running 3 s after SIGTERM; ms: ${ms[*]}"
  kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=
}

for row in "${rows[@]}"; do
  "row_$row"
done
