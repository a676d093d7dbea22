"""The simulator's core in the page plays the same matches as the native
corvane-sim: the traces are equal byte for byte.
Usage: sim_trace_test.py PAGE_DIR CORVANE_SIM"""

import os
import subprocess
import sys
import tempfile

from devtools import Browser

# Three and four players, partnerships, slow animation, the sort key, the
# sleeping loop and an odd frame time: every option that changes the play.
CASES = [
    "--seed 1",
    "--seed 7 --matches 2",
    "--seed 4294967295 --players 3",
    "--seed 19 --partnerships --sort",
    "--seed 123 --slow --ms-per-frame 7 --sleep",
]


def native_trace(sim, args):
    with tempfile.TemporaryDirectory(prefix="corvane-web-trace-") as tmp:
        path = os.path.join(tmp, "trace.jsonl")
        subprocess.run([sim, *args.split(), "--trace", path], check=True, stdout=subprocess.DEVNULL)
        with open(path, encoding="utf-8") as f:
            return f.read()


def main():
    page_dir, sim = sys.argv[1], sys.argv[2]
    failures = 0
    with Browser(page_dir) as browser:
        browser.open("index.html?test")
        browser.evaluate("corvaneLoadScript('sim.js').then(() => CorvaneSim())"
                         ".then(m => { window.simModule = m; return true; })")
        for args in CASES:
            expected = native_trace(sim, args)
            got = browser.evaluate("simModule.ccall('corvane_sim_trace', 'string', ['string'], [%r])" % args)
            if got != expected:
                failures += 1
                print("%s: the page's trace differs (%d bytes, native %d): %s"
                      % (args, len(got), len(expected), got[:200]))
        if browser.exceptions:
            failures += 1
            print("uncaught in the page:", *browser.exceptions, sep="\n  ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
