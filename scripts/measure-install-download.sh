#!/usr/bin/env bash
# What install-deps.sh would download and install on a minimal Debian
# system: apt's own answer (--print-uris, --simulate) for each set, against a
# package status that holds only this machine's "required" packages, apt and
# what they depend on, and an empty download cache, so nothing counts as
# present already. Needs python3 and a current "apt-get update".
#
# usage: scripts/measure-install-download.sh [SET...]   (default: play all)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/corvane-apt.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/archives/partial"

python3 - "$work/status" <<'PY'
import re, sys
blocks = [b for b in open('/var/lib/dpkg/status').read().split('\n\n')
          if re.search(r'^Status: install ok installed$', b, re.M)]
installed = {}
for b in blocks:
    installed.setdefault(re.search(r'^Package: (\S+)$', b, re.M).group(1), []).append(b)
def depends(block):
    for field in ('Depends', 'Pre-Depends'):
        m = re.search(r'^' + field + r': (.*)$', block, re.M)
        for alternatives in (m.group(1).split(',') if m else []):
            names = [a.strip().split()[0].split(':')[0] for a in alternatives.split('|')]
            yield next((n for n in names if n in installed), None)
base = {n for n, bs in installed.items() if any(re.search(r'^Priority: required$', b, re.M) for b in bs)}
base.add('apt')
todo = list(base)
while todo:
    for b in installed[todo.pop()]:
        for d in depends(b):
            if d and d not in base:
                base.add(d)
                todo.append(d)
open(sys.argv[1], 'w').write('\n\n'.join(b for n in sorted(base) for b in installed[n]) + '\n\n')
PY

apt=(apt-get -o Dir::State::status="$work/status" -o Dir::Cache::archives="$work/archives/"
  -o Debug::NoLocking=1 --no-install-recommends)
echo "against a base of $(grep -c '^Package:' "$work/status") packages:"
sets=("$@")
[ ${#sets[@]} -gt 0 ] || sets=(play all)
for name in "${sets[@]}"; do
  mapfile -t packages < <(bash "$root/scripts/install-deps.sh" --list "$name")
  "${apt[@]}" -qq --print-uris install "${packages[@]}" >"$work/uris"
  download=$(awk '{ s += $3 } END { printf "%.1f", s / 1e6 }' "$work/uris")
  summary=$("${apt[@]}" -s install "${packages[@]}" | grep -E 'newly installed')
  echo "  $name (${#packages[@]} named): $(wc -l <"$work/uris") packages to download, $download MB; $summary"
done
