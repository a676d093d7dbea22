"""The page's frames at k = 1 equal the desktop's golden frames, or lie
within one RGB565 step of them (the page decodes JPEG with another decoder):
the simulator's game drawn in the page with the archive's pictures and put on
a canvas by the page's presenter, read back from the canvas.
Usage: golden_frames_test.py PAGE_DIR GOLDEN_DIR"""

import sys

from devtools import Browser

# The JPEG decoders round apart on a few pixels of the background; a
# presenter off by a step everywhere would pass the step test alone.
MOST_DIFFERING = 0.005

# name, corvane-sim options, frames to play (0: to the tenth hand's sheet).
SCENES = [
    ("deal-in-progress", "--seed 1 --players 4", 215),
    ("sheet-3-players", "--seed 2 --players 3", 0),
    ("sheet-4-players", "--seed 3 --players 4", 0),
    ("sheet-partnerships", "--seed 4 --players 4 --partnerships", 0),
]

# Counts pixels of the canvas and of the golden picture, both read as
# RGB565, that differ at all and by more than one step in a channel.
COMPARE = """(async (name) => {
  const canvas = document.getElementById('table');
  const got = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const picture = await createImageBitmap(await (await fetch('golden/' + name + '.png')).blob());
  const scratch = new OffscreenCanvas(picture.width, picture.height);
  scratch.getContext('2d').drawImage(picture, 0, 0);
  const want = scratch.getContext('2d').getImageData(0, 0, picture.width, picture.height).data;
  if (picture.width !== canvas.width || picture.height !== canvas.height)
    return {size: [canvas.width, canvas.height, picture.width, picture.height]};
  let differ = 0, far = 0;
  const shifts = [3, 2, 3];
  for (let i = 0; i < got.length; i += 4) {
    let any = false, beyond = false;
    for (let c = 0; c < 3; ++c) {
      const step = Math.abs((got[i + c] >> shifts[c]) - (want[i + c] >> shifts[c]));
      any = any || step > 0;
      beyond = beyond || step > 1;
    }
    differ += any; far += beyond;
  }
  return {differ, far, pixels: got.length / 4};
})(%r)"""


def main():
    page_dir, golden_dir = sys.argv[1], sys.argv[2]
    failures = 0
    with Browser(page_dir, folders={"golden": golden_dir}) as browser:
        browser.open("index.html?test")
        browser.evaluate("""corvaneLoadScript('sim.js').then(() => CorvaneSim()).then(async m => {
            window.simModule = m;
            corvaneAttach(m, document.getElementById('table'));
            const pak = new Uint8Array(await (await fetch('res126.pak')).arrayBuffer());
            m.FS.writeFile('/res126.pak', pak);
            return m.ccall('corvane_sim_load_pictures', 'string', ['string'], ['/res126.pak']);
        }).then(failure => { if (failure) throw new Error(failure); return true; })""")
        for name, args, frames in SCENES:
            failure = browser.evaluate("simModule.ccall('corvane_sim_show_frame', 'string', ['string', 'number'], [%r, %d])"
                                       % (args, frames))
            if failure:
                failures += 1
                print("%s: %s" % (name, failure))
                continue
            result = browser.evaluate(COMPARE % name)
            print("%s: %s" % (name, result))
            if "size" in result or result["far"] > 0 or result["differ"] > MOST_DIFFERING * result["pixels"]:
                failures += 1
                print("%s: the page's frame is not within one RGB565 step of the golden frame" % name)
        if browser.exceptions:
            failures += 1
            print("uncaught in the page:", *browser.exceptions, sep="\n  ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
