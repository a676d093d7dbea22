#!/usr/bin/env bash
# A whole start on the game's archive with hostile files in it (written by
# corvane-hostile-pak): the simulator unpacks it, loads the scale-1 pictures,
# makes the pictures at 2 from the masters and plays one match. Prints, for
# each case, the seconds, the peak resident memory, the exit status and the
# first distinct lines the run printed. A case stops after LIMIT seconds.
#
# usage: scripts/measure-hostile-files.sh [BUILD_DIR [LIMIT]]   (build, 150)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
limit=${2:-150}
for tool in corvane-sim corvane-hostile-pak; do
  [[ -x $build/bin/$tool ]] || { echo "build $build with the tests first ($tool)" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/corvane-hostile-XXXXXX")
trap 'rm -rf "$work"' EXIT
for case in rle8-cards scans-background scans-cloth-2x ztxt-masters deep-masters idat-master damaged-master; do
  "$build/bin/corvane-hostile-pak" "$build/bin/res126.pak" "$work/$case.pak" "$case"
  mkdir "$work/frames"
  # Its temporary folder in ours: one stopped by the limit is removed too.
  out=$({ TMPDIR=$work /usr/bin/time -f "TIME %e s, peak %M KB, status %x" timeout "$limit" "$build/bin/corvane-sim" --seed 1 \
            --frames-dir "$work/frames" --every 1000000 --pak "$work/$case.pak" --scale 2; } 2>&1 || true)
  echo "$case: $(grep '^TIME' <<<"$out" | cut -c6-)"
  grep -v -e '^TIME' -e '^frames' -e '^hands' <<<"$out" | sort | uniq -c | head -n 4 | cut -c1-300 | sed 's/^/    /'
  rm -rf "$work/frames" "$work/$case.pak"
done
