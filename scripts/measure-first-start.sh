#!/usr/bin/env bash
# The cost of a player's first "./scripts/run.sh": clones REV of this
# repository into a fresh folder RUNS times and times run.sh there, less its
# last line (the game's start, which would wait for the player), so each run
# is the install check, the configure and the build from nothing. Prints each
# run's wall and CPU seconds (the CPU time says more on a busy machine), their
# medians, and what the build left in bin/.
#
# usage: scripts/measure-first-start.sh [REV [RUNS]]   (default: HEAD, 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rev=${1:-HEAD}
runs=${2:-3}
commit=$(git -C "$root" rev-parse --verify "$rev^{commit}")
work=$(mktemp -d "${TMPDIR:-/tmp}/corvane-first-start.XXXXXX")
trap 'rm -rf "$work"' EXIT

walls=()
cpus=()
for ((i = 1; i <= runs; i++)); do
  clone=$work/clone-$i
  git clone -q --no-checkout "$root" "$clone"
  git -C "$clone" checkout -q --detach "$commit"
  grep -q '^exec ' "$clone/scripts/run.sh" || { echo "run.sh at $rev has no exec line to leave out" >&2; exit 1; }
  sed '/^exec /d' "$clone/scripts/run.sh" >"$clone/scripts/run-without-start.sh"
  # Wall time, and the CPU time of everything run.sh ran (it waits for all).
  TIMEFORMAT='%R %U %S'
  { time bash "$clone/scripts/run-without-start.sh" >"$work/run-$i.log" 2>&1; } 2>"$work/time-$i" \
    || { cat "$work/run-$i.log" >&2; echo "run $i failed" >&2; exit 1; }
  [[ -x $clone/build/bin/corvane && -f $clone/build/bin/res126.pak ]] \
    || { echo "run $i built no game and archive" >&2; exit 1; }
  read -r wall user system <"$work/time-$i"
  cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.1f", u + s }')
  walls+=("$wall")
  cpus+=("$cpu")
  echo "run $i: $wall s, CPU $cpu s; bin/ holds: $(cd "$clone/build/bin" && ls | tr '\n' ' ')"
  rm -rf "$clone"
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "first start of $(git -C "$root" log -1 --format='%h %s' "$commit") on $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg):"
echo "  median $(median "${walls[@]}") s wall (${walls[*]}), median $(median "${cpus[@]}") s CPU (${cpus[*]}) of $runs runs"
