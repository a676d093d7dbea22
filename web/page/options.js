// The options page: the dialog's choices, kept in the browser's storage.
"use strict";

const corvaneOptions = {
  storageKey: "corvane.choices",

  read() {
    try {
      const c = JSON.parse(localStorage.getItem(this.storageKey) || "{}");
      return { players: c.players === 3 ? 3 : 4, partnerships: !!c.partnerships, slow: !!c.slow };
    } catch (e) {
      return { players: 4, partnerships: false, slow: false };
    }
  },

  show() {
    const c = this.read();
    document.getElementById("players3").checked = c.players === 3;
    document.getElementById("players4").checked = c.players === 4;
    document.getElementById("partnerships").checked = c.partnerships;
    document.getElementById("slow").checked = c.slow;
    this.follow();
    document.getElementById("options").hidden = false;
    document.getElementById("start").focus();
  },

  // Partnerships are for four players only.
  follow() {
    const four = document.getElementById("players4").checked;
    const p = document.getElementById("partnerships");
    p.disabled = !four;
    if (!four) p.checked = false;
  },

  start() {
    if (!corvane.module) return;
    const c = {
      players: document.getElementById("players3").checked ? 3 : 4,
      partnerships: document.getElementById("partnerships").checked,
      slow: document.getElementById("slow").checked,
    };
    localStorage.setItem(this.storageKey, JSON.stringify(c));
    corvane.startAudio();
    corvane.start(c);
  },
};

document.getElementById("players3").addEventListener("change", () => corvaneOptions.follow());
document.getElementById("players4").addEventListener("change", () => corvaneOptions.follow());
document.getElementById("options").addEventListener("submit", (e) => { e.preventDefault(); corvaneOptions.start(); });

// The dialog's texts, with what the page is built with besides.
(() => {
  const paragraphs = (id, texts) => {
    const box = document.getElementById(id);
    for (const t of texts) {
      const p = document.createElement("p");
      p.textContent = t;
      box.appendChild(p);
    }
  };
  paragraphs("keys", corvaneTexts.keys);
  paragraphs("rules", corvaneTexts.rules.split("\n\n"));
  document.getElementById("thanks").textContent = corvaneTexts.thanks;
  const table = document.getElementById("credits");
  const page = [["stb_image (in the web page)", "MIT licence or public domain"],
                ["Emscripten (in the web page)", "MIT licence"]];
  for (const [work, licence] of corvaneTexts.credits.concat(page)) {
    const row = table.insertRow();
    row.insertCell().textContent = work;
    row.insertCell().textContent = licence;
  }
})();
