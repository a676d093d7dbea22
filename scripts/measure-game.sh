#!/usr/bin/env bash
# The whole-program figures of the real game under an Xvfb of its own, each
# the median of RUNS runs through the dialog (defaults, full screen):
#   first frame  Enter in the dialog -> first present, from the game's own
#                --verbose timeline (dialog closed, display open, pictures
#                loaded, first frame presented; monotonic clock). The runs
#                share one cache folder, empty before the first: run 1 is a
#                first start at this screen size, the others read the
#                pictures it kept. The median is of runs 2..RUNS; run 1 is
#                given on its own.
#   deal CPU     share of one core over the first 5 s after the first frame:
#                the game's process tree (utime + stime, ended threads and
#                reaped children included), and beside it the X server's
#   idle CPU     share of one core over IDLE seconds on the human's first turn
#                (time on CPU of every thread, /proc/PID/task/*/schedstat)
#   wake-ups     context switches a second of all threads over the same time
#                (voluntary + nonvoluntary, /proc/PID/task/*/status)
#   peak RSS     VmHWM at the end of the idle time, added up over the tree
# The human's turn is found as in the end-to-end tests' spirit: the screen
# (less its bottom tenth, where the clock is) unchanged for 3 s after the
# first frame.
#
# usage: scripts/measure-game.sh [-b BUILD_DIR] [-n RUNS] [-s WxH] [-i IDLE]
#                                [-k DEAL_KEYS] [-- OTHER_PROGRAM ARGS...]
# An OTHER_PROGRAM is measured the same way, RUNS times, each on an Xvfb of
# its own with a HOME of its own (nothing it kept from one run reaches the
# next):
#   start        its launch -> the last change of the screen before it holds
#                still for a second (scripts/screen-still.py): its first
#                whole picture, at the size it opens with
#   then its largest window is made the size of the screen at 0, 0 (there
#   is no window manager to do it) and left to settle;
#   deal         DEAL_KEYS pressed in it (-k, for example ctrl+n for a new
#                game; without -k the 5 s after the resize are taken) and the
#                5 s after: its process tree's CPU and the X server's
#   idle, wake-ups and peak RSS as for the game, over its whole tree.
# Both are given an XDG_RUNTIME_DIR on a tmpfs of their own, as a desktop
# session gives one (the game unpacks its resources there). Environment is
# passed to the game as it is (e.g. CORVANE_DISPLAY_PATH).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build runs=5 size=1280x800 idle=20 deal_keys=
while getopts "b:n:s:i:k:" opt; do
  case $opt in
  b) build=$OPTARG ;;
  n) runs=$OPTARG ;;
  s) size=$OPTARG ;;
  i) idle=$OPTARG ;;
  k) deal_keys=$OPTARG ;;
  *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
other=("$@")
build=$(cd "$build" && pwd)
[[ -x $build/bin/corvane && -f $build/bin/res126.pak ]] || { echo "build $build first" >&2; exit 1; }

results=$(mktemp)
cache=$(mktemp -d)
tmpfs=/dev/shm
[[ -d $tmpfs && -w $tmpfs ]] || tmpfs=${TMPDIR:-/tmp}
trap 'rm -rf "$results" "$cache"' EXIT

# One run in a subshell of its own: lib.sh's traps clean its Xvfb up.
# Prints "first display pictures deal_pct x_pct idle_pct wakeups rss_mib".
measure_game_once() (
  export CORVANE_EXE=$build/bin/corvane CORVANE_PAK=$build/bin/res126.pak E2E_NAME=measure-game
  source "$root/tests/e2e/lib.sh"
  source "$root/scripts/measure-lib.sh"
  export XDG_CACHE_HOME=$cache
  XDG_RUNTIME_DIR=$(mktemp -d "$tmpfs/corvane-measure.XXXXXX")
  export XDG_RUNTIME_DIR
  trap 'status=$?; rm -rf "$XDG_RUNTIME_DIR"; e2e_cleanup $status' EXIT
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
  deal_start=$(tree_ticks "$game_pid")
  x_start=$(process_ticks "$xvfb_pid")
  sleep 5
  deal_ticks=$(($(tree_ticks "$game_pid") - deal_start))
  x_ticks=$(($(process_ticks "$xvfb_pid") - x_start))
  step() { awk -v s="$1" 'index($0, s) { gsub(/[][]/, "", $2); print $2; exit }' "$log"; }
  closed=$(step 'dialog closed')
  first=$(awk -v a="$closed" -v b="$(step 'first frame presented')" 'BEGIN { printf "%.0f", b - a }')
  display=$(awk -v a="$closed" -v b="$(step 'display open')" 'BEGIN { printf "%.0f", b - a }')
  pictures=$(awk -v a="$closed" -v b="$(step 'pictures loaded')" 'BEGIN { printf "%.0f", b - a }')
  wait_screen_still "${size%x*}" "${size#*x}" 3 90
  read -r cpu_pct wakeups < <(tree_idle_figures "$game_pid" "$idle")
  rss=$(tree_peak_rss_mib "$game_pid")
  xdotool key Escape
  e2e_wait_exit 15
  echo "$first $display $pictures $(ticks_percent "$deal_ticks" 5) $(ticks_percent "$x_ticks" 5) $cpu_pct $wakeups $rss"
)

# Prints "start_ms deal_pct x_pct idle_pct wakeups rss_mib".
measure_other_once() (
  E2E_NAME=measure-other
  CORVANE_EXE=/bin/true CORVANE_PAK=/dev/null
  source "$root/tests/e2e/lib.sh"
  source "$root/scripts/measure-lib.sh"
  export HOME=$E2E_WORK/home
  mkdir -p "$HOME"
  XDG_RUNTIME_DIR=$(mktemp -d "$tmpfs/corvane-measure.XXXXXX")
  export XDG_RUNTIME_DIR
  trap 'status=$?; rm -rf "$XDG_RUNTIME_DIR"; e2e_cleanup $status' EXIT
  e2e_start_xvfb "$size"
  still=$E2E_WORK/still
  python3 "$root/scripts/screen-still.py" 1000 30000 >"$still" &
  watcher=$!
  until grep -qs ready "$still"; do sleep 0.005; done
  launched=$(now_ms)
  e2e_launch "${other[@]}"
  wait "$watcher"
  changed=$(tail -n 1 "$still")
  ((changed > 0)) || e2e_fail "${other[0]} showed nothing within 30 s"
  e2e_game_running || e2e_fail "${other[0]} ended"
  start=$((changed - launched))
  # Its largest window, made the size of the screen.
  local id best=0 area WINDOW X Y WIDTH HEIGHT SCREEN window=
  for id in $(e2e_visible_windows); do
    e2e_geometry "$id"
    area=$((WIDTH * HEIGHT))
    ((area > best)) && { best=$area; window=$id; }
  done
  [[ -n $window ]] || e2e_fail "${other[0]} has no window"
  xdotool windowmove "$window" 0 0 windowsize "$window" "${size%x*}" "${size#*x}"
  sleep 3
  if [[ -n $deal_keys ]]; then
    e2e_focus "$window"
    sleep 1
  fi
  deal_start=$(tree_ticks "$game_pid")
  x_start=$(process_ticks "$xvfb_pid")
  [[ -n $deal_keys ]] && xdotool key $deal_keys
  sleep 5
  deal_ticks=$(($(tree_ticks "$game_pid") - deal_start))
  x_ticks=$(($(process_ticks "$xvfb_pid") - x_start))
  sleep 5
  read -r cpu_pct wakeups < <(tree_idle_figures "$game_pid" "$idle")
  rss=$(tree_peak_rss_mib "$game_pid")
  echo "$start $(ticks_percent "$deal_ticks" 5) $(ticks_percent "$x_ticks" 5) $cpu_pct $wakeups $rss"
)

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { awk -v c="$1" -v from="${3:-1}" 'NR >= from { print $c }' "$2" | median; }
field() { cut -d' ' -f"$1" <<<"$2"; }

echo "corvane at $size, $runs runs (idle $idle s); machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for ((run = 1; run <= runs; ++run)); do
  line=$(measure_game_once) || { echo "run $run failed" >&2; continue; }
  kept=$([[ $run == 1 ]] && echo "no pictures kept" || echo "pictures kept")
  echo "  run $run ($kept): first frame $(field 1 "$line") ms, deal $(field 4 "$line") %" \
    "(X server $(field 5 "$line") %), idle $(field 6 "$line") %, $(field 7 "$line") wake-ups/s," \
    "peak RSS $(field 8 "$line") MiB"
  echo "$run $line" >>"$results"
done
[[ -s $results ]] || { echo "no run succeeded" >&2; exit 1; }
from=2
(($(wc -l <"$results") > 1)) || from=1
echo "median of $(awk -v f=$from 'NR >= f' "$results" | wc -l) runs (from run $from on):"
echo "  Enter -> first frame:    $(column_median 2 "$results" $from) ms" \
  "(display open at $(column_median 3 "$results" $from) ms, pictures loaded at $(column_median 4 "$results" $from) ms)"
awk '$1 == 1 { print "  the same, first start:   " $2 " ms (display open at " $3 " ms, pictures loaded at " $4 " ms)" }' "$results"
echo "  CPU while dealing (5 s): $(column_median 5 "$results") % of one core, the X server $(column_median 6 "$results") %"
echo "  CPU while waiting:       $(column_median 7 "$results") % of one core, $(column_median 8 "$results") wake-ups/s"
echo "  peak RSS in play:        $(column_median 9 "$results") MiB"

if ((${#other[@]} > 0)); then
  : >"$results"
  for ((run = 1; run <= runs; ++run)); do
    line=$(measure_other_once) || { echo "run $run of ${other[0]} failed" >&2; continue; }
    echo "  ${other[0]} run $run: start $(field 1 "$line") ms, deal $(field 2 "$line") % (X server" \
      "$(field 3 "$line") %), idle $(field 4 "$line") %, $(field 5 "$line") wake-ups/s, peak RSS $(field 6 "$line") MiB"
    echo "$line" >>"$results"
  done
  [[ -s $results ]] || { echo "no run of ${other[0]} succeeded" >&2; exit 1; }
  echo "${other[*]}, median of $(wc -l <"$results") runs:"
  echo "  start -> first picture:  $(column_median 1 "$results") ms (at the size it opens with)"
  echo "  CPU while dealing (5 s): $(column_median 2 "$results") % of one core, the X server $(column_median 3 "$results") %" \
    "(${deal_keys:-no key}, window ${size})"
  echo "  CPU while idle:          $(column_median 4 "$results") % of one core, $(column_median 5 "$results") wake-ups/s"
  echo "  peak RSS:                $(column_median 6 "$results") MiB"
fi
