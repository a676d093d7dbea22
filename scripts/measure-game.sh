#!/usr/bin/env bash
# The whole-program figures of the real game under an Xvfb of its own, each
# the median of RUNS runs through the dialog (defaults, full screen):
#   first frame  Enter in the dialog -> first present, from the game's own
#                --verbose timeline (dialog closed, display open, pictures
#                loaded, first frame presented; monotonic clock)
#   deal CPU     share of one core over the first 5 s after the first frame
#                (utime + stime of the process, exited threads included)
#   idle CPU     share of one core over IDLE seconds on the human's first turn
#                (time on CPU of every thread, /proc/PID/task/*/schedstat)
#   wake-ups     context switches a second of all threads over the same time
#                (voluntary + nonvoluntary, /proc/PID/task/*/status)
#   peak RSS     VmHWM at the end of the idle time
# The human's turn is found as in the end-to-end tests' spirit: the screen
# (less its bottom tenth, where the clock is) unchanged for 3 s after the
# first frame.
#
# usage: scripts/measure-game.sh [-b BUILD_DIR] [-n RUNS] [-s WxH] [-i IDLE]
#                                [-- OTHER_PROGRAM ARGS...]
# An OTHER_PROGRAM is started on the same kind of Xvfb, left 10 s to settle,
# and measured for idle CPU, wake-ups and peak RSS the same way, RUNS times.
# Environment passed to the game as it is (e.g. CORVANE_DISPLAY_PATH).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build runs=5 size=1280x800 idle=20
while getopts "b:n:s:i:" opt; do
  case $opt in
  b) build=$OPTARG ;;
  n) runs=$OPTARG ;;
  s) size=$OPTARG ;;
  i) idle=$OPTARG ;;
  *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
other=("$@")
build=$(cd "$build" && pwd)
[[ -x $build/bin/corvane && -f $build/bin/res126.pak ]] || { echo "build $build first" >&2; exit 1; }

hz=$(getconf CLK_TCK)
results=$(mktemp)
trap 'rm -f "$results"' EXIT

# One run in a subshell of its own: lib.sh's traps clean its Xvfb up.
# Prints "first_ms display_ms pictures_ms deal_pct idle_pct wakeups rss_mib".
measure_game_once() (
  export CORVANE_EXE=$build/bin/corvane CORVANE_PAK=$build/bin/res126.pak E2E_NAME=measure-game
  source "$root/tests/e2e/lib.sh"
  source "$root/scripts/measure-lib.sh"
  e2e_start_xvfb "$size"
  e2e_copy_game
  e2e_launch "$E2E_GAME/corvane" --verbose
  e2e_wait_dialog >/dev/null
  xdotool mousemove 3 3
  xdotool key Return
  log=$E2E_WORK/game.err.log
  deadline=$(($(now_ms) + 20000))
  until grep -q 'first frame presented' "$log"; do
    e2e_game_running || e2e_fail "the game ended before its first frame"
    (($(now_ms) < deadline)) || e2e_fail "no first frame within 20 s"
    sleep 0.01
  done
  deal_start=$(process_ticks "$game_pid")
  sleep 5
  deal_ticks=$(($(process_ticks "$game_pid") - deal_start))
  step() { awk -v s="$1" 'index($0, s) { gsub(/[][]/, "", $2); print $2; exit }' "$log"; }
  closed=$(step 'dialog closed')
  first=$(awk -v a="$closed" -v b="$(step 'first frame presented')" 'BEGIN { printf "%.0f", b - a }')
  display=$(awk -v a="$closed" -v b="$(step 'display open')" 'BEGIN { printf "%.0f", b - a }')
  pictures=$(awk -v a="$closed" -v b="$(step 'pictures loaded')" 'BEGIN { printf "%.0f", b - a }')
  wait_screen_still "${size%x*}" "${size#*x}" 3 90
  read -r cpu_pct wakeups < <(idle_figures "$game_pid" "$idle")
  rss=$(peak_rss_mib "$game_pid")
  deal_pct=$(awk -v t="$deal_ticks" -v hz="$hz" 'BEGIN { printf "%.1f", 100 * t / hz / 5 }')
  xdotool key Escape
  e2e_wait_exit 15
  echo "$first $display $pictures $deal_pct $cpu_pct $wakeups $rss"
)

measure_other_once() (
  E2E_NAME=measure-other
  CORVANE_EXE=/bin/true CORVANE_PAK=/dev/null
  source "$root/tests/e2e/lib.sh"
  source "$root/scripts/measure-lib.sh"
  e2e_start_xvfb "$size"
  e2e_launch "${other[@]}"
  sleep 10
  e2e_game_running || e2e_fail "${other[0]} ended"
  read -r cpu_pct wakeups < <(idle_figures "$game_pid" "$idle")
  rss=$(peak_rss_mib "$game_pid")
  echo "$cpu_pct $wakeups $rss"
)

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { awk -v c="$1" '{ print $c }' "$2" | median; }

echo "corvane at $size, $runs runs (idle $idle s); machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for ((run = 1; run <= runs; ++run)); do
  line=$(measure_game_once) || { echo "run $run failed" >&2; continue; }
  echo "  run $run: first frame $(cut -d' ' -f1 <<<"$line") ms, deal $(cut -d' ' -f4 <<<"$line") %," \
    "idle $(cut -d' ' -f5 <<<"$line") %, $(cut -d' ' -f6 <<<"$line") wake-ups/s, peak RSS $(cut -d' ' -f7 <<<"$line") MiB"
  echo "$line" >>"$results"
done
[[ -s $results ]] || { echo "no run succeeded" >&2; exit 1; }
echo "median of $(wc -l <"$results") runs:"
echo "  Enter -> first frame:    $(column_median 1 "$results") ms" \
  "(display open at $(column_median 2 "$results") ms, pictures loaded at $(column_median 3 "$results") ms)"
echo "  CPU while dealing (5 s): $(column_median 4 "$results") % of one core"
echo "  CPU while waiting:       $(column_median 5 "$results") % of one core, $(column_median 6 "$results") wake-ups/s"
echo "  peak RSS in play:        $(column_median 7 "$results") MiB"

if ((${#other[@]} > 0)); then
  : >"$results"
  for ((run = 1; run <= runs; ++run)); do
    measure_other_once >>"$results" || echo "run $run of ${other[0]} failed" >&2
  done
  echo "${other[*]}, median of $(wc -l <"$results") runs:"
  echo "  CPU while idle:          $(column_median 1 "$results") % of one core, $(column_median 2 "$results") wake-ups/s"
  echo "  peak RSS:                $(column_median 3 "$results") MiB"
fi
