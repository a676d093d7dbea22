#!/usr/bin/env bash
# The real game full screen on a desktop of SIZE under an Xvfb of its own
# (dialog defaults), RUNS times: the milliseconds from Enter in the dialog to
# the game's window, and the peak resident memory (VmHWM) after the deal, at
# the human's first turn and after the human's first card. Prints each run
# and the medians; each run also shows the memory resident at the turn.
#
# usage: scripts/measure-scaled-play.sh [BUILD_DIR [SIZE [RUNS]]]   (build, 2880x2160, 3)
# 2880x2160 gives the table at 3.6, 1920x1080 at 1.8.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
size=${2:-2880x2160}
runs=${3:-3}
[[ -x $build/bin/corvane && -f $build/bin/res126.pak ]] || { echo "build $build first" >&2; exit 1; }
width=${size%x*}
height=${size#*x}

one_run() {
  (
    export CORVANE_EXE=$build/bin/corvane CORVANE_PAK=$build/bin/res126.pak E2E_NAME=scaled-play
    source "$root/tests/e2e/lib.sh"
    e2e_start_xvfb "$size"
    e2e_copy_game
    e2e_launch "$E2E_GAME/corvane"
    # On a large screen the dialog is too small a part of it for
    # e2e_wait_dialog's test of a painted screen: give it time instead.
    e2e_focus "$(e2e_wait_window "Corvane (Freeware)" 30)"
    sleep 3
    start=$(now_ms)
    xdotool key Return
    e2e_wait_window Corvane 30 >/dev/null
    window_ms=$(($(now_ms) - start))
    # The scale the game draws at, as the game computes it.
    read -r num den < <(awk -v w="$width" -v h="$height" 'BEGIN {
      k = w / 800 < h / 600 ? w / 800 : h / 600; printf "%d 1000\n", k * 1000 + 0.5 }')
    e2e_scale "$num" "$den" 0 0 "$width" "$height"
    turn=$(e2e_wait_human_turn 90)
    turn_kib=$(awk '/VmHWM/ { print $2 }' "/proc/$game_pid/status")
    rss_kib=$(awk '/VmRSS/ { print $2 }' "/proc/$game_pid/status")
    e2e_play_card "$turn" >/dev/null
    played_kib=$(awk '/VmHWM/ { print $2 }' "/proc/$game_pid/status")
    e2e_escape
    echo "$window_ms $turn_kib $played_kib $rss_kib"
  )
}

results=()
for ((i = 1; i <= runs; i++)); do
  r=$(one_run 2>"${TMPDIR:-/tmp}/scaled-play.log" | tail -n 1) || { cat "${TMPDIR:-/tmp}/scaled-play.log" >&2; exit 1; }
  echo "run $i: window after ${r%% *} ms, peak RSS $(awk '{ printf "%.1f MiB at the turn, %.1f MiB after the card (resident at the turn %.1f MiB)", $2 / 1024, $3 / 1024, $4 / 1024 }' <<<"$r")"
  results+=("$r")
done
printf '%s\n' "${results[@]}" | awk -v size="$size" '
  { w[NR] = $1; t[NR] = $2; p[NR] = $3 }
  function median(a, n,   i, j, x) {
    for (i = 2; i <= n; i++) { x = a[i]; for (j = i - 1; j > 0 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  END { printf "median of %d runs at %s: window after %d ms, peak RSS %.1f MiB at the turn, %.1f MiB after the card\n",
        NR, size, median(w, NR), median(t, NR) / 1024, median(p, NR) / 1024 }'
