"""Headless Chromium driven over the DevTools protocol, with a page folder
served on 127.0.0.1. Everything it starts (server, browser, its profile in a
temporary folder) is gone when the `with` block ends."""

import functools
import http.server
import json
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}
    folders = {}  # "/name/" -> another folder served under that name

    def translate_path(self, path):
        for prefix, folder in self.folders.items():
            if path.startswith(prefix):
                return os.path.join(folder, os.path.basename(path.split("?")[0]))
        return super().translate_path(path)

    def log_message(self, *args):
        pass


class PageError(Exception):
    pass


class Browser:
    def __init__(self, page_dir, width=1280, height=800, scale=1, folders=None):
        """folders: {"name": path} served as /name/FILE beside the page."""
        self.page_dir = page_dir
        self.folders = {"/%s/" % k: v for k, v in (folders or {}).items()}
        self.width, self.height, self.scale = width, height, scale
        self.exceptions = []  # uncaught exceptions and console errors of the page
        self._next_id = 0

    def __enter__(self):
        self._tmp = tempfile.mkdtemp(prefix="corvane-web-")
        try:
            self._serve()
            self._start_browser()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        ws = getattr(self, "_ws", None)
        if ws is not None:
            try:
                ws.close()
            except Exception:
                pass
        proc = getattr(self, "_proc", None)
        if proc is not None and proc.poll() is None:
            # The browser's helpers share its process group.
            os.killpg(proc.pid, signal.SIGTERM)
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
        server = getattr(self, "_server", None)
        if server is not None:
            server.shutdown()
            server.server_close()
        shutil.rmtree(self._tmp, ignore_errors=True)
        return False

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self._server.server_address[1]

    def _serve(self):
        handler_class = type("Handler", (_QuietHandler,), {"folders": self.folders})
        handler = functools.partial(handler_class, directory=self.page_dir)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    def _start_browser(self):
        profile = os.path.join(self._tmp, "profile")
        args = [shutil.which("chromium") or "/usr/bin/chromium", "--headless=new",
                "--remote-debugging-port=0", "--user-data-dir=" + profile,
                "--no-first-run", "--no-default-browser-check", "--disable-gpu",
                "--disable-extensions", "--disable-background-networking",
                "--window-size=%d,%d" % (self.width, self.height),
                "--force-device-scale-factor=%g" % self.scale, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        # Chromium's shared-memory files and anything it keeps of its own go
        # to the test's folder, which goes with the test.
        env = dict(os.environ, TMPDIR=self._tmp, HOME=self._tmp,
                   XDG_CONFIG_HOME=os.path.join(self._tmp, "config"),
                   XDG_CACHE_HOME=os.path.join(self._tmp, "cache"))
        self._proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                      start_new_session=True, env=env)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.monotonic() > deadline or self._proc.poll() is not None:
                raise PageError("chromium did not start")
            time.sleep(0.05)
        port = int(open(port_file).read().split()[0])
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port) as r:
            targets = json.load(r)
        page = next(t for t in targets if t["type"] == "page")
        self._ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=120,
                                               suppress_origin=True)
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Emulation.setDeviceMetricsOverride", {
            "width": self.width, "height": self.height,
            "deviceScaleFactor": self.scale, "mobile": False})

    def call(self, method, params=None):
        self._next_id += 1
        mine = self._next_id
        self._ws.send(json.dumps({"id": mine, "method": method, "params": params or {}}))
        while True:
            message = json.loads(self._ws.recv())
            if message.get("id") == mine:
                if "error" in message:
                    raise PageError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._event(message)

    def _event(self, message):
        method = message.get("method")
        if method == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.exceptions.append(details.get("exception", {}).get("description") or details.get("text"))
        elif method == "Runtime.consoleAPICalled" and message["params"]["type"] == "error":
            self.exceptions.append(" ".join(str(a.get("value", a.get("description")))
                                            for a in message["params"]["args"]))

    def open(self, path=""):
        self.call("Page.navigate", {"url": self.url + path})
        self.wait_for("document.readyState === 'complete'")

    def evaluate(self, expression, timeout=120):
        """The value of expression (awaited when it is a promise)."""
        result = self.call("Runtime.evaluate", {
            "expression": expression, "awaitPromise": True, "returnByValue": True,
            "timeout": timeout * 1000})
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise PageError(details.get("exception", {}).get("description") or details.get("text"))
        return result["result"].get("value")

    def wait_for(self, condition, timeout=60):
        deadline = time.monotonic() + timeout
        while not self.evaluate("!!(%s)" % condition):
            if time.monotonic() > deadline:
                raise PageError("timed out waiting for " + condition)
            time.sleep(0.02)


# DOM key names, codes and Windows key codes of the keys the tests press.
_KEYS = {
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Escape": ("Escape", "Escape", 27, ""),
    "ArrowRight": ("ArrowRight", "ArrowRight", 39, ""),
    "ArrowLeft": ("ArrowLeft", "ArrowLeft", 37, ""),
    "Space": (" ", "Space", 32, " "),
}


def press(browser, name):
    """A real key press and release, as the page's listeners get them."""
    key, code, vk, text = _KEYS[name]
    down = {"type": "keyDown", "key": key, "code": code, "windowsVirtualKeyCode": vk}
    if text:
        down["text"] = text
    browser.call("Input.dispatchKeyEvent", down)
    browser.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                            "windowsVirtualKeyCode": vk})


def click(browser, x, y):
    """A left click at CSS pixel (x, y) of the page."""
    for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                  "buttons": 1 if kind == "mousePressed" else 0,
                                                  "clickCount": 1})


def click_element(browser, selector):
    """A click in the middle of the element the CSS selector finds."""
    x, y = browser.evaluate("(() => { const r = document.querySelector(%r).getBoundingClientRect();"
                            " return [r.left + r.width / 2, r.top + r.height / 2]; })()" % selector)
    click(browser, x, y)
