#!/usr/bin/python3
"""The web page's goals measured in headless Chromium: its weight (each
file as served and gzipped, before the first frame and in all), load ->
first frame, the time of making the pictures for the window's scale, the
time of a frame while cards move (drawing and presenting, at 1280x800, at
k = 1.333 once the masters are in), and the page's CPU while the human is to
play (after a few seconds of it: the browser settles after the deal's
sounds), with what the page asked for meanwhile. Usage: measure-web.py PAGE_DIR"""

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
    total = packed = first = first_packed = 0
    for name in sorted(os.listdir(page)):
        if name.startswith("sim."):
            continue  # the tests' simulator, not fetched by the game
        data = open(os.path.join(page, name), "rb").read()
        size, gzipped = len(data), len(gzip.compress(data, 9))
        total += size
        packed += gzipped
        if name != "masters.pak":  # fetched after the first frame
            first += size
            first_packed += gzipped
    print("page weight before the first frame: %.2f MB, %.2f MB gzipped" % (first / 1e6, first_packed / 1e6))
    print("page weight in all: %.2f MB, %.2f MB gzipped" % (total / 1e6, packed / 1e6))
    with Browser(page, 1280, 800) as b:
        b.open("index.html")
        b.wait_for("corvane.module !== null")
        print("load -> ready to start (navigation to module and archive loaded): %.0f ms"
              % b.evaluate("performance.now()"))
        b.evaluate("""(() => { const m = corvane.module, f = corvane.frame.bind(corvane); window.frameTimes = [];
            const canvas = document.getElementById("table");
            window.counts = [0, 0, 0];
            window.longest = 0;
            corvane.frame = () => { const t = performance.now(), w = canvas.width; f(); ++counts[0];
                                    const took = performance.now() - t; longest = Math.max(longest, took);
                                    if (w === 1067 && canvas.width === 1067) frameTimes.push(took); };
            const raf = window.requestAnimationFrame, timer = window.setTimeout;
            window.requestAnimationFrame = (c) => { ++counts[1]; return raf(c); };
            window.setTimeout = (c, t) => { ++counts[2]; return timer(c, t); };

            const p = m.presentRect; window.firstPresent = 0;
            m.presentRect = (...a) => { if (!firstPresent) firstPresent = performance.now(); return p(...a); };
            return true; })()""")
        t0 = b.evaluate("performance.now()")
        press(b, "Enter")
        b.wait_for("firstPresent > 0")
        print("Start -> first frame on the canvas: %.1f ms" % (b.evaluate("firstPresent") - t0))
        b.wait_for("corvane.module._corvane_web_status(0) === 2", timeout=30)
        # The pictures for the window's scale are made in the first frame in
        # which nothing moves; then the human plays cards, and the others.
        b.wait_for("document.getElementById('table').width === 1067", timeout=30)
        print("longest frame (the one after which the pictures for k = 1.333 are made, while nothing moves): %.0f ms"
              % b.evaluate("longest"))
        b.evaluate("frameTimes.length = 0, true")
        for _ in range(3):
            for key in ("ArrowLeft", "Enter", "ArrowRight", "Enter"):
                press(b, key)
                time.sleep(0.05)
            time.sleep(2)
        times = sorted(b.evaluate("frameTimes"))
        print("frame while cards move at k = 1.333 (%d frames): median %.2f ms, 95th %.2f ms"
              % (len(times), times[len(times) // 2], times[int(len(times) * 0.95)]))
        # Until the game waits for the human (no frame for three seconds).
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            before = b.evaluate("counts[0]")
            time.sleep(3)
            if b.evaluate("counts[0]") == before:
                break
        time.sleep(2)
        pid = b._proc.pid
        asked0 = b.evaluate("counts")
        c0, w0 = cpu_seconds(pid), time.monotonic()
        time.sleep(20)
        c1, w1 = cpu_seconds(pid), time.monotonic()
        asked = [y - x for x, y in zip(asked0, b.evaluate("counts"))]
        print("CPU of the browser while the human is to play: %.2f %% of a core" % (100 * (c1 - c0) / (w1 - w0)))
        print("  the page meanwhile ran %d frames, asked for %d animation frames and %d timers" % tuple(asked))
        b.call("Page.navigate", {"url": "about:blank"})
        time.sleep(2)
        c0, w0 = cpu_seconds(pid), time.monotonic()
        time.sleep(20)
        c1, w1 = cpu_seconds(pid), time.monotonic()
        print("CPU of the same browser on an empty page: %.2f %% of a core" % (100 * (c1 - c0) / (w1 - w0)))


if __name__ == "__main__":
    main()
