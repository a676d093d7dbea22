#!/usr/bin/env bash
# The cost of the unpack step at start and of the clean-up (medians of
# Google Benchmark repetitions), and the peak memory and time of refusing the
# hostile archives (medians over several runs of their test, whose child
# process records both). Usage: measure-unpack.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-9}

echo "unpack and clean-up, median of $runs repetitions ($build/bin/corvane_unpack_bench):"
"$build/bin/corvane_unpack_bench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
  2>/dev/null | awk '/_median/ { printf "  %-28s %s %s (wall)\n", $1, $2, $3 }'

tests=$build/bin/corvane_resources_tests
if ! "$tests" --gtest_list_tests 2>/dev/null | grep -q HostileArchive; then
  echo "no hostile archive test in $tests"
  exit 0
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for ((i = 0; i < runs; ++i)); do
  "$tests" --gtest_filter='Every/HostileArchive.*' --gtest_output="xml:$scratch/run$i.xml" >/dev/null
done
echo "hostile archives, median of $runs runs (peak RSS of the refusing process, its time from fork to exit):"
cat "$scratch"/run*.xml | awk '
  /<testcase / { match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7) }
  /name="child_start_rss_kb"/ { match($0, /value="[0-9]+"/); start[name] = start[name] " " substr($0, RSTART + 7, RLENGTH - 8) }
  /name="child_max_rss_kb"/ { match($0, /value="[0-9]+"/); rss[name] = rss[name] " " substr($0, RSTART + 7, RLENGTH - 8) }
  /name="child_ms"/ { match($0, /value="[0-9]+"/); ms[name] = ms[name] " " substr($0, RSTART + 7, RLENGTH - 8) }
  function median(list,   n, v, i, j, t) {
    n = split(list, v, " ")
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
    return v[int((n + 1) / 2)]
  }
  END { for (n in rss) printf "  %-60s max RSS %s kB (at start %s kB), %s ms\n", n, median(rss[n]), median(start[n]), median(ms[n]) }'
