#!/usr/bin/env bash
# How much the expert level wins: each row plays the same matches (the same
# seeds) with the human's seat and the opponents at the book level, then at
# the levels of the row, and gives the human's seat's wins at both and their
# ratio, with the expert's decision times (median of the chunks' medians, and
# the largest). The matches of a row are played in CHUNKS simulator runs at
# once, chunk i from seed 1000 x i.
#
# usage: scripts/measure-strength.sh [-b BUILD_DIR] [-m MATCHES] [-c CHUNKS] [-C CPUS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build matches=400 chunks=8 cpus=2-14
while getopts "b:m:c:C:" opt; do
  case $opt in
  b) build=$OPTARG ;;
  m) matches=$OPTARG ;;
  c) chunks=$OPTARG ;;
  C) cpus=$OPTARG ;;
  *) sed -n 9p "$0" >&2; exit 2 ;;
  esac
done
sim=$build/bin/corvane-sim
[[ -x $sim ]] || { echo "no $sim: build it first" >&2; exit 1; }
per=$(( (matches + chunks - 1) / chunks ))
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Plays one row's chunks; prints "wins median_us max_us".
play() {
  local name=$1; shift
  local i
  for (( i = 1; i <= chunks; i++ )); do
    taskset -c "$cpus" "$sim" --seed $((1000 * i)) --matches "$per" "$@" > "$out/$name.$i" &
  done
  wait
  local wins medians max
  wins=$(awk '/matches won by the human/ { w += $NF } END { print w + 0 }' "$out/$name".*)
  medians=$(sed -n 's/^expert decisions: [0-9]*, median \([0-9]*\) us.*/\1/p' "$out/$name".* | sort -n)
  max=$(sed -n 's/^expert decisions: .* max \([0-9]*\) us.*/\1/p' "$out/$name".* | sort -n | tail -1)
  if [[ -n $medians ]]; then
    echo "$wins $(echo "$medians" | awk '{ m[NR] = $1 } END { print m[int((NR + 1) / 2)] }') $max"
  else
    echo "$wins 0 0"
  fi
}

printf '%-14s %-26s %7s %9s %9s %6s %12s %10s\n' \
  "way" "levels" "matches" "wins book" "wins row" "ratio" "median us" "max us"
row() {
  local way=$1 levels=$2 book=$3; shift 3
  read -r bookWins _ _ < <(play "$way-book" --levels "$book" "$@")
  read -r wins median max < <(play "$way-$levels" --levels "$levels" "$@")
  printf '%-14s %-26s %7d %9d %9d %6.2f %12d %10d\n' "$way" "$levels" $((per * chunks)) \
    "$bookWins" "$wins" "$(awk -v a="$wins" -v b="$bookWins" 'BEGIN { print b ? a / b : 0 }')" "$median" "$max"
}
row four_players expert,book,book,book book,book,book,book --players 4
row three_players expert,book,book book,book,book --players 3
row partnerships expert,book,book,book book,book,book,book --players 4 --partnerships
row four_players book,expert,expert,expert book,book,book,book --players 4
