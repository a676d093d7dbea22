// The page: loads the game's module and archive and runs the table.
"use strict";

function corvaneLoadScript(src) {
  return new Promise((ok, fail) => {
    const s = document.createElement("script");
    s.src = src;
    s.onload = ok;
    s.onerror = () => fail(new Error("cannot load " + src));
    document.head.appendChild(s);
  });
}

// Gives a module the page's canvas as its display.
function corvaneAttach(module, canvas) {
  const presenter = corvanePresenter(canvas);
  module.presentRect = (pixels, pitch, width, height, x, y, w, h) =>
    presenter.rect(module.HEAPU16, pixels, pitch, width, height, x, y, w, h);
  module.canvasSize = () => [canvas.width, canvas.height];
}
