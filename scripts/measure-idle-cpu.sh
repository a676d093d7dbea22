#!/usr/bin/env bash
# The CPU share of one core that the real game takes while it waits for the
# human's click: starts it under an Xvfb of its own (dialog defaults), waits
# for the human's turn, then reads the process's utime + stime from
# /proc/PID/stat over SECONDS and prints the share, with the threads that
# took it and the X server's share beside it.
#
# usage: scripts/measure-idle-cpu.sh [BUILD_DIR [SECONDS]]
# The sound device is SDL's dummy driver (a mixer that runs as with a sound
# card); E2E_AUDIODRIVER chooses another, e.g. E2E_AUDIODRIVER=none for none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-10}
export CORVANE_EXE=$build/bin/corvane CORVANE_PAK=$build/bin/res126.pak E2E_NAME=idle-cpu
[[ -x $CORVANE_EXE && -f $CORVANE_PAK ]] || { echo "build $build first" >&2; exit 1; }
source "$root/tests/e2e/lib.sh"

# utime + stime in clock ticks: fields 14 and 15, counted after the
# parenthesised command name (which may hold spaces).
cpu_ticks() {
  local stat
  stat=$(cat "$1") || return 1
  stat=${stat##*) }
  awk '{ print $12 + $13 }' <<<"$stat"
}

e2e_start_xvfb 800x600
e2e_copy_game
e2e_launch "$E2E_GAME/corvane"
e2e_wait_dialog >/dev/null
xdotool key Return
e2e_wait_window Corvane 20 >/dev/null
before_shot=$(e2e_wait_human_turn 60)

declare -A thread_start
for task in /proc/"$game_pid"/task/*; do
  thread_start[$task]=$(cpu_ticks "$task/stat")
done
game_start=$(cpu_ticks "/proc/$game_pid/stat")
xvfb_start=$(cpu_ticks "/proc/$xvfb_pid/stat")
start=$(now_ms)
sleep "$seconds"
game_end=$(cpu_ticks "/proc/$game_pid/stat")
xvfb_end=$(cpu_ticks "/proc/$xvfb_pid/stat")
elapsed=$(($(now_ms) - start))
after_shot=$(e2e_shot after-measuring)
[[ $(e2e_signature "$before_shot" 0 0 800 560) == $(e2e_signature "$after_shot" 0 0 800 560) ]] \
  || e2e_fail "the table changed while measuring: it was not the human's turn"

hz=$(getconf CLK_TCK)
share() { awk -v t="$1" -v hz="$hz" -v ms="$elapsed" 'BEGIN { printf "%.2f", 100 * t / hz / (ms / 1000) }'; }
echo "game (pid $game_pid) waiting for the click, $(awk -v ms="$elapsed" 'BEGIN { printf "%.1f", ms / 1000 }') s:"
echo "  $(share $((game_end - game_start))) % of one core ($((game_end - game_start)) ticks of 1/$hz s)"
for task in "${!thread_start[@]}"; do
  ticks=$(($(cpu_ticks "$task/stat" || echo "${thread_start[$task]}") - thread_start[$task]))
  ((ticks > 0)) && echo "    thread $(basename "$task") ($(cat "$task/comm" 2>/dev/null)): $(share "$ticks") %"
done
echo "  Xvfb: $(share $((xvfb_end - xvfb_start))) % of one core"

xdotool key Escape
e2e_wait_exit 15
