"""At a device scale factor of 2 the canvas holds twice its CSS pixels once
the large pictures have arrived, and the card corners drawn from them are as
sharp as the 1x picture shown 1:1 (within the fifth a fractional scale may
take off by splitting an edge over two pixels; a stretched picture splits
every edge over more than two): the hardest edge among the rank indices of
the human's full hand, measured on the canvas at 1 (the large pictures held
back) and again at the scale the window asks for. No uncaught exception in
the page. Usage: sharp_table_test.py PAGE_DIR"""

import sys

from devtools import Browser, PageError, press

NORMAL_PLAY = 2

# The hardest step of grey between two neighbours in a row, over the rank
# index of each card of the human's hand (table coordinates, at 1).
HARDEST_CORNER_EDGE = """(() => {
  const c = document.getElementById("table"), k = c.width / 800;
  const context = c.getContext("2d");
  let best = 0;
  for (let i = 0; i < 10; ++i) {
    const x = Math.round((175 + 33 * i + 2) * k), y = Math.round(422 * k);
    const w = Math.round(28 * k), h = Math.round(40 * k);
    const d = context.getImageData(x, y, w, h).data;
    for (let row = 0; row < h; ++row) {
      let before = -1;
      for (let col = 0; col < w; ++col) {
        const p = 4 * (row * w + col), grey = 0.299 * d[p] + 0.587 * d[p + 1] + 0.114 * d[p + 2];
        if (before >= 0) best = Math.max(best, Math.abs(grey - before));
        before = grey;
      }
    }
  }
  return Math.round(best);
})()"""

CANVAS_SIZES = """(() => { const c = document.getElementById("table"), r = c.getBoundingClientRect();
  return [c.width, c.height, r.width, r.height]; })()"""


def main():
    with Browser(sys.argv[1], 1280, 800, scale=2) as browser:
        browser.open("index.html")
        browser.wait_for("corvane.module !== null")
        browser.evaluate("corvane.heldMasters = corvane.loadMasters; corvane.loadMasters = async () => {}, true")
        press(browser, "Enter")
        browser.wait_for("corvane.module._corvane_web_status(0) === %d && corvane.module._corvane_web_status(2) === 10"
                         % NORMAL_PLAY, timeout=30)
        width, height, _, _ = browser.evaluate(CANVAS_SIZES)
        if (width, height) != (800, 600):
            raise PageError("without the large pictures the canvas is %dx%d, not the table's own size" % (width, height))
        at_one = browser.evaluate(HARDEST_CORNER_EDGE)
        browser.evaluate("corvane.heldMasters(), true")
        # 2560x1600 device pixels: k = min(2560 / 800, 1600 / 600).
        browser.wait_for("document.getElementById('table').width === 2133", timeout=60)
        width, height, css_width, css_height = browser.evaluate(CANVAS_SIZES)
        if (width, height) != (2133, 1600) or abs(width - 2 * css_width) > 0.5 or abs(height - 2 * css_height) > 0.5:
            raise PageError("the canvas is %dx%d shown at %gx%g CSS pixels, not twice as many"
                            % (width, height, css_width, css_height))
        if browser.evaluate("corvane.module._corvane_web_status(2)") != 10:
            raise PageError("the hand changed while the large pictures were made")
        sharp = browser.evaluate(HARDEST_CORNER_EDGE)
        print("hardest edge of the hand's corners: %d at 1, %d at 2.67" % (at_one, sharp))
        if at_one < 100 or sharp < at_one * 8 // 10:
            raise PageError("the card corners are soft: hardest edge %d at 2.67 against %d at 1" % (sharp, at_one))
        if browser.exceptions:
            print("uncaught in the page:", *browser.exceptions, sep="\n  ")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
