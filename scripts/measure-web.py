#!/usr/bin/python3
"""The web page's goals measured in headless Chromium: its weight (each
file as served and gzipped), load -> first frame, the time of a frame while
cards move (drawing and presenting, at 1280x800), and the page's CPU while
the human is to play. Usage: measure-web.py PAGE_DIR"""

import gzip
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from devtools import Browser, click_element, press  # noqa: E402


def cpu_seconds(pid):
    """User and system time of pid and every process below it."""
    total = 0.0
    tick = os.sysconf("SC_CLK_TCK")
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[2]) == pid or int(entry) == pid or os.getpgid(int(entry)) == pid:
            total += (int(fields[11]) + int(fields[12])) / tick
    return total


def main():
    page = sys.argv[1]
    total = packed = 0
    for name in sorted(os.listdir(page)):
        if name.startswith("sim."):
            continue  # the tests' simulator, not fetched by the game
        data = open(os.path.join(page, name), "rb").read()
        total += len(data)
        packed += len(gzip.compress(data, 9))
    print("page weight: %.2f MB, %.2f MB gzipped (all of it is fetched before the first frame)"
          % (total / 1e6, packed / 1e6))
    with Browser(page, 1280, 800) as b:
        b.open("index.html")
        b.wait_for("corvane.module !== null")
        print("load -> ready to start (navigation to module and archive loaded): %.0f ms"
              % b.evaluate("performance.now()"))
        b.evaluate("""(() => { const m = corvane.module, f = corvane.frame.bind(corvane); window.frameTimes = [];
            corvane.frame = () => { const t = performance.now(); f(); frameTimes.push(performance.now() - t); };
            const p = m.presentRect; window.firstPresent = 0;
            m.presentRect = (...a) => { if (!firstPresent) firstPresent = performance.now(); return p(...a); };
            return true; })()""")
        t0 = b.evaluate("performance.now()")
        press(b, "Enter")
        b.wait_for("firstPresent > 0")
        print("Start -> first frame on the canvas: %.1f ms" % (b.evaluate("firstPresent") - t0))
        b.wait_for("corvane.module._corvane_web_status(0) === 2", timeout=30)
        times = sorted(b.evaluate("frameTimes"))
        print("frame while dealing (%d frames): median %.2f ms, 95th %.2f ms"
              % (len(times), times[len(times) // 2], times[int(len(times) * 0.95)]))
        time.sleep(1)
        pid = b._proc.pid
        c0, w0 = cpu_seconds(pid), time.monotonic()
        time.sleep(10)
        c1, w1 = cpu_seconds(pid), time.monotonic()
        print("CPU of the browser while the human is to play: %.2f %% of a core" % (100 * (c1 - c0) / (w1 - w0)))
        b.call("Page.navigate", {"url": "about:blank"})
        time.sleep(2)
        c0, w0 = cpu_seconds(pid), time.monotonic()
        time.sleep(10)
        c1, w1 = cpu_seconds(pid), time.monotonic()
        print("CPU of the same browser on an empty page: %.2f %% of a core" % (100 * (c1 - c0) / (w1 - w0)))


if __name__ == "__main__":
    main()
