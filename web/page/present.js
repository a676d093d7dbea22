// The back buffer (RGB565 in the module's memory) onto a canvas: changed
// rectangles only, through a table of all 65536 colours. 5- and 6-bit values
// widen by repeating their top bits, as the desktop's pictures do.
"use strict";

function corvanePresenter(canvas) {
  const rgba = new Uint32Array(65536);
  for (let p = 0; p < 65536; ++p) {
    const r5 = p >> 11, g6 = (p >> 5) & 63, b5 = p & 31;
    const r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
    rgba[p] = (255 << 24 | b << 16 | g << 8 | r) >>> 0; // little-endian RGBA bytes
  }
  const context = canvas.getContext("2d", { alpha: false });
  let image = null, words = null;
  return {
    // pixels: the buffer's byte address in heap (a Module's HEAPU16).
    rect(heap, pixels, pitch, width, height, x, y, w, h) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      if (image === null || image.width !== width || image.height !== height) {
        image = context.createImageData(width, height);
        words = new Uint32Array(image.data.buffer);
      }
      const first = pixels >> 1;
      for (let row = y; row < y + h; ++row) {
        let from = first + row * pitch + x, to = row * width + x;
        for (let end = to + w; to < end; ++to, ++from) words[to] = rgba[heap[from]];
      }
      context.putImageData(image, 0, 0, x, y, w, h);
    },
  };
}
