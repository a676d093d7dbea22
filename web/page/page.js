// The page: the options, then the table. Loads the game's module and its
// archive (the large pictures after the first frame), turns the page's keys,
// mouse and touch into the game's input, and asks for frames only while the
// game says one can change the table.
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

// The game's scan codes of the keys it answers to.
const corvaneScanCodes = {
  Escape: 1, KeyR: 19, KeyP: 25, Enter: 28, Space: 57, NumpadEnter: 0x9c, ArrowLeft: 0xcb, ArrowRight: 0xcd,
};

// In the order of the game's sounds.
const corvaneSoundFiles = ["CARD_FLIP.WAV", "CARD_FLIP2.WAV", "CARD_FLIP3.WAV", "SIGN1.WAV", "SIGN2.WAV",
  "SIGN3.WAV", "SHUFFLE.WAV", "INTRO.WAV", "WIN_GAME.WAV", "LOSE_GAME.WAV"];

const corvane = {
  module: null,
  playing: false,
  frameAsked: false,
  timer: null,
  audio: null,
  sounds: [],
  soundsPlaying: 0,
  mastersAsked: false,
  scaleWanted: false,

  async load() {
    await corvaneLoadScript("corvane.js");
    const m = await Corvane();
    const canvas = document.getElementById("table");
    corvaneAttach(m, canvas);
    const pak = new Uint8Array(await (await fetch("res126.pak")).arrayBuffer());
    m.FS.writeFile("/res126.pak", pak);
    const failure = m.ccall("corvane_web_load", "string", ["string"], ["/res126.pak"]);
    if (failure) throw new Error(failure);
    m.playSound = (id) => this.play(id);
    this.module = m;
  },

  // The large pictures, for a table drawn sharp at the canvas's scale.
  async loadMasters() {
    try {
      const response = await fetch("masters.pak");
      if (!response.ok) throw new Error(response.statusText);
      const m = this.module;
      m.FS.writeFile("/masters.pak", new Uint8Array(await response.arrayBuffer()));
      const failure = m.ccall("corvane_web_masters", "string", ["string"], ["/masters.pak"]);
      m.FS.unlink("/masters.pak");
      if (failure) throw new Error(failure);
      this.follow();
    } catch (e) {
      console.warn("The table stays at its own size: " + e.message);
    }
  },

  // The canvas's room in device pixels, which the game's scale is made for.
  outputSize() {
    const d = window.devicePixelRatio || 1;
    return [Math.floor(window.innerWidth * d), Math.floor(window.innerHeight * d)];
  },

  // After a resize, a new device scale or the masters' arrival. Making the
  // pictures for a scale holds the page's one thread for a while, so it
  // waits for a frame after which nothing moves; the table is stretched
  // meanwhile.
  follow() {
    this.fit();
    if (!this.playing) return;
    this.scaleWanted = true;
    this.ask();
  },

  // WebAudio may start only after a gesture of the player's. A running
  // context costs the browser its audio thread even in silence, so it runs
  // only while a sound plays.
  startAudio() {
    if (this.audio || !this.module) return;
    this.audio = new AudioContext();
    this.audio.suspend();
    corvaneSoundFiles.forEach((name, id) => {
      let bytes;
      try { bytes = this.module.FS.readFile("/tree/res/Sounds/" + name); } catch (e) { return; }
      this.audio.decodeAudioData(bytes.slice().buffer).then((b) => { this.sounds[id] = b; }, () => {});
    });
  },

  play(id) {
    if (!this.audio || !this.sounds[id]) return;
    const source = this.audio.createBufferSource();
    source.buffer = this.sounds[id];
    source.connect(this.audio.destination);
    if (this.soundsPlaying++ === 0) this.audio.resume();
    source.onended = () => {
      if (--this.soundsPlaying === 0) this.audio.suspend();
    };
    source.start();
  },

  start(choices) {
    document.getElementById("options").hidden = true;
    document.getElementById("table").hidden = false;
    this.fit();
    const [w, h] = this.outputSize();
    this.module._corvane_web_output(w, h);
    this.module._corvane_web_start(choices.players, choices.partnerships ? 1 : 0, choices.slow ? 1 : 0,
                                   (Date.now() >>> 0));
    this.playing = true;
    this.ask();
  },

  stop() {
    this.playing = false;
    clearTimeout(this.timer);
    this.timer = null;
    document.getElementById("table").hidden = true;
    corvaneOptions.show();
  },

  ask() {
    if (!this.playing || this.frameAsked) return;
    clearTimeout(this.timer);
    this.timer = null;
    this.frameAsked = true;
    requestAnimationFrame(() => this.frame());
  },

  frame() {
    this.frameAsked = false;
    if (!this.playing) return;
    const wait = this.module._corvane_web_frame();
    if (!this.mastersAsked) {
      this.mastersAsked = true;
      this.loadMasters();
    }
    if (wait > 0 && this.scaleWanted) {
      this.scaleWanted = false;
      const [w, h] = this.outputSize();
      this.module._corvane_web_output(w, h);
      this.fit();
      this.ask();
    } else if (wait < 0) this.stop();
    else if (wait === 0) this.ask();
    else this.timer = setTimeout(() => this.ask(), wait);
  },

  // The table as large as the window allows, at its own proportions, and
  // as many device pixels as the game draws at that scale (until the masters
  // arrive it draws at 1, stretched).
  fit() {
    const canvas = document.getElementById("table");
    const d = window.devicePixelRatio || 1;
    const [w, h] = this.outputSize();
    const k = Math.min(w / 800, h / 600);
    canvas.style.width = Math.round(800 * k) / d + "px";
    canvas.style.height = Math.round(600 * k) / d + "px";
  },

  key(e, down) {
    const code = corvaneScanCodes[e.code];
    if (!this.playing || code === undefined) return;
    e.preventDefault();
    this.startAudio();
    this.module._corvane_web_key(code, down ? 1 : 0);
    this.ask();
  },

  pointer(e, down) {
    if (!this.playing) return;
    const canvas = document.getElementById("table");
    const r = canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * 800 / r.width);
    const y = Math.floor((e.clientY - r.top) * 600 / r.height);
    if (down !== undefined) {
      e.preventDefault();
      this.startAudio();
    }
    const held = down === undefined ? (e.buttons & 1) !== 0 : down;
    this.module._corvane_web_pointer(x, y, held ? 1 : 0);
    this.ask();
  },
};

window.addEventListener("keydown", (e) => corvane.key(e, true));
window.addEventListener("keyup", (e) => corvane.key(e, false));
window.addEventListener("resize", () => corvane.follow());
(() => {
  const canvas = document.getElementById("table");
  // Pointer events are the mouse's and a finger's alike: a tap is a click.
  canvas.addEventListener("pointerdown", (e) => corvane.pointer(e, true));
  canvas.addEventListener("pointerup", (e) => corvane.pointer(e, false));
  canvas.addEventListener("pointermove", (e) => corvane.pointer(e));
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
})();
