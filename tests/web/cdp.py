"""A small client of Chromium's DevTools protocol: headless Chromium started on
a fresh profile, one page driven over its websocket, the page's console kept
line by line. Every wait has a deadline and says what it waited for."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


class BrowserError(RuntimeError):
    pass


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise BrowserError("no Chromium found: bash scripts/web.sh deps installs it")


class Browser:
    """Headless Chromium with WebGL 2 on SwiftShader (no GPU here)."""

    def __init__(self, profile=None, start_seconds=30):
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="quillfen-chromium-")
        args = [find_chromium(), "--headless=new", "--use-gl=angle", "--use-angle=swiftshader",
                "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-first-run", "--no-default-browser-check",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--autoplay-policy=no-user-gesture-required", "--remote-debugging-port=0",
                f"--user-data-dir={self.profile}", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + start_seconds
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.process.poll() is not None:
                raise BrowserError("Chromium ended at start: " + self.process.stderr.read().decode(errors="replace")[-2000:])
            if time.monotonic() > deadline:
                self.close()
                raise BrowserError(f"Chromium did not open its DevTools port within {start_seconds} s")
            time.sleep(0.1)
        self.port = int(open(port_file).read().split()[0])

    def page(self):
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=10) as answer:
            targets = json.load(answer)
        pages = [t for t in targets if t.get("type") == "page"]
        if not pages:
            raise BrowserError("Chromium has no page open")
        return Page(pages[0]["webSocketDebuggerUrl"])

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=30, suppress_origin=True)
        self.next_id = 0
        self.console = []  # every console line of the page, in order
        self.call("Runtime.enable")
        self.call("Page.enable")

    def _handle(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("page exception: " + details.get("exception", {}).get("description", details.get("text", "")))

    def _receive(self, seconds):
        self.socket.settimeout(max(seconds, 0.01))
        try:
            message = json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            return None
        self._handle(message)
        return message

    def call(self, method, seconds=60, **params):
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            message = self._receive(deadline - time.monotonic())
            if message and message.get("id") == ident:
                if "error" in message:
                    raise BrowserError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
        raise BrowserError(f"{method} had no answer within {seconds} s")

    def pump(self, seconds):
        """Reads the page's messages for `seconds`."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self._receive(deadline - time.monotonic())

    def wait_for_line(self, text, seconds, after=0):
        """The index of the first console line from `after` on that contains `text`."""
        deadline = time.monotonic() + seconds
        while True:
            for i in range(after, len(self.console)):
                if text in self.console[i]:
                    return i
            if time.monotonic() > deadline:
                tail = "\n    ".join(self.console[-15:]) or "(nothing)"
                raise BrowserError(f"no console line with {text!r} within {seconds} s; the page's last lines:\n    {tail}")
            self._receive(min(0.5, max(deadline - time.monotonic(), 0.01)))

    def evaluate(self, expression, seconds=60):
        result = self.call("Runtime.evaluate", seconds, expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression[:60]}...: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def tap(self, x, y, hold_seconds=0.15):
        """A finger down at (x, y) CSS pixels, held, then lifted."""
        point = {"x": x, "y": y, "id": 0, "radiusX": 4, "radiusY": 4, "force": 1}
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        self.pump(hold_seconds)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def close(self):
        self.socket.close()
