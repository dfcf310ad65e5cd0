#!/usr/bin/env python3
"""Plays the browser build in headless Chromium as a phone would, by touch.

1. A 390 x 844 phone turned to landscape (844 x 390, touch, mobile): the page
   loads, the game draws its first frame; a tap on an item and she walks to
   it, the slot row opens with it; a finger on the meadow and the mother walks
   there (the game's log says so, the save shows how far); a tap on "Save" and
   the save is kept in the browser; the page reloads and the game continues
   from the save (saved again at once, it holds the same place and bag).
2. One recorded input replayed in the desktop build and in the browser (at the
   desktop's 1280 x 720) ends with the same saved game: position, values, bag.

A screenshot of each step goes to --pictures. Prints the figures (download
size, time to first frame, frames per second) at the end. Exits 1 naming the
step that failed.
"""
import argparse
import base64
import gzip
import json
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, BrowserError  # noqa: E402
from serve import make_server  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RECORDING = os.path.join(HERE, "recordings", "walk_and_save.jsonl")
PHONE = {"width": 844, "height": 390}
START_SECONDS = 240  # downloading and compiling the game on a software renderer, on a busy machine


def step(text):
    print(f"web test: {text}", flush=True)


def emulate_phone(page):
    page.call("Emulation.setDeviceMetricsOverride", width=PHONE["width"], height=PHONE["height"], deviceScaleFactor=1,
              mobile=True, screenWidth=PHONE["width"], screenHeight=PHONE["height"],
              screenOrientation={"type": "landscapePrimary", "angle": 90})
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.call("Emulation.setUserAgentOverride",
              userAgent="Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
                        "Chrome/120.0 Mobile Safari/537.36")


def emulate_desktop(page, width=1280, height=720):
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=False)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)


def open_game(page, url, seconds=START_SECONDS):
    """Loads the page and waits for the game's first frame; returns the milliseconds it took."""
    start = len(page.console)
    answer = page.call("Page.navigate", url=url)
    if answer.get("errorText"):
        raise BrowserError(f"{url} could not be opened: {answer['errorText']}")
    status = page.evaluate("fetch(location.href, {method: 'HEAD'}).then(r => r.status)")
    if status != 200:
        raise BrowserError(f"{url} answered {status}")
    line = page.wait_for_line("page: first frame after", seconds, after=start)
    return int(re.search(r"after (\d+) ms", page.console[line]).group(1))


def frames_per_second(page, seconds=5):
    return page.evaluate(
        "new Promise(done => { let n = 0; const t0 = performance.now();"
        " function tick(t) { n++; if (t - t0 < %d) requestAnimationFrame(tick); else done(n * 1000 / (t - t0)); }"
        " requestAnimationFrame(tick); })" % (seconds * 1000), seconds + 30)


def saved_game(database_bytes, name="Auto"):
    """The save document `name` in a settings database's bytes."""
    with tempfile.NamedTemporaryFile(suffix=".db") as f:
        f.write(database_bytes)
        f.flush()
        with sqlite3.connect(f.name) as db:
            row = db.execute("SELECT value FROM settings WHERE key = ?", (name,)).fetchone()
    if row is None:
        raise BrowserError(f"the settings database holds no save '{name}'")
    return {r["Key"]: (r["Type"].split(",")[0], r["Value"]) for r in json.loads(row[0])["Data"]}


def numbers_in(text):
    return [float(x) for x in re.findall(r"-?\d+(?:\.\d+)?(?:e[-+]?\d+)?", text)]


def compare_saves(desktop, browser, tolerance):
    """Differences between two save documents: every key present in both, the
    same types, text equal, numbers within `tolerance` (float arithmetic of two
    compilers and two maths libraries may part in the last digits)."""
    problems = []
    if desktop.keys() != browser.keys():
        problems.append(f"keys differ: only on the desktop {sorted(desktop.keys() - browser.keys())}, "
                        f"only in the browser {sorted(browser.keys() - desktop.keys())}")
    for key in sorted(desktop.keys() & browser.keys()):
        (dtype, dvalue), (btype, bvalue) = desktop[key], browser[key]
        if dtype != btype:
            problems.append(f"{key}: type {dtype} on the desktop, {btype} in the browser")
        elif dvalue != bvalue:
            a, b = numbers_in(dvalue), numbers_in(bvalue)
            if len(a) != len(b) or re.sub(r"-?\d[\d.e+-]*", "#", dvalue) != re.sub(r"-?\d[\d.e+-]*", "#", bvalue):
                problems.append(f"{key}: {dvalue} on the desktop, {bvalue} in the browser")
            elif any(abs(x - y) > tolerance for x, y in zip(a, b)):
                problems.append(f"{key}: {dvalue} on the desktop, {bvalue} in the browser (beyond {tolerance})")
    return problems


def saved_in_page(page, path="/data/settings.db"):
    """The "Auto" save as the page's file system holds it."""
    database = page.evaluate(
        "btoa(Array.from(FS.readFile('%s'), c => String.fromCharCode(c)).join(''))" % path)
    return saved_game(base64.b64decode(database))


def position_of(save):
    return numbers_in(save["PlayerController_position"][1])


def bag_of(save):
    return json.loads(save["PlayerInventoryID"][1])["Collection"]


def tap_save(page):
    """Taps "Save" (top right) and waits until the page has kept the save; returns it."""
    mark = len(page.console)
    page.tap(PHONE["width"] - 55, 28)
    page.wait_for_line("page: saves kept in the browser", 30, after=mark)
    return saved_in_page(page)


def play_on_the_phone(browser, url, pictures):
    page = browser.page()
    emulate_phone(page)
    figures = {}
    step("the phone opens the page")
    # The walk itself: a player reaches it through the headphones screen and the menu.
    figures["first_frame_ms"] = open_game(page, url + "/quillfen.html?arg=--scene&arg=Game")
    page.pump(3)
    page.screenshot(os.path.join(pictures, "1-start.png"))
    figures["fps"] = frames_per_second(page)
    start = position_of(tap_save(page))

    step("a tap on the apple: she walks to it and the slot row opens with it")
    bag = []
    for n, (x, y) in enumerate(ITEM_TAPS):
        # What each tap met, in the temporary folder, for the diagnosis of a miss.
        page.screenshot(os.path.join(tempfile.gettempdir(), f"quillfen-web-item-{n}.png"))
        page.tap(PHONE["width"] * x, PHONE["height"] * y)
        page.pump(12)
        bag = bag_of(tap_save(page))
        if bag:
            break
    if not bag:
        raise BrowserError(f"no item was taken into the bag after tapping at {ITEM_TAPS}")
    page.screenshot(os.path.join(pictures, "2-slot-row.png"))

    step("a finger on the meadow: the mother walks there")
    mark = len(page.console)
    page.tap(PHONE["width"] * 0.62, PHONE["height"] * 0.42, hold_seconds=0.8)
    page.wait_for_line("PlayerController walks to", 30, after=mark)
    page.pump(2)
    page.screenshot(os.path.join(pictures, "3-walking.png"))
    page.pump(6)

    step("a tap on Save: the walk and the bag are saved and kept in the browser")
    saved = tap_save(page)
    walked = max(abs(a - b) for a, b in zip(position_of(saved), start))
    if walked < 1:
        raise BrowserError(f"the mother did not walk: saved at {position_of(saved)}, she started at {start}")
    page.screenshot(os.path.join(pictures, "4-saved.png"))

    step("the page reloads: the game continues from the save")
    mark = len(page.console)
    page.call("Page.reload")
    page.wait_for_line("page: first frame after", START_SECONDS, after=mark)
    page.pump(2)
    page.screenshot(os.path.join(pictures, "5-continued.png"))
    again = tap_save(page)
    moved = max(abs(a - b) for a, b in zip(position_of(again), position_of(saved)))
    if moved > 0.05 or bag_of(again) != bag_of(saved):
        raise BrowserError(f"saved at {position_of(saved)} with {bag_of(saved)}, the reloaded game is at "
                           f"{position_of(again)} with {bag_of(again)}")
    page.close()
    return figures


def replay_on_both(browser, url, desktop, content, pictures):
    step("the recorded input replayed in the desktop build")
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([desktop, "--headless", "--content", content, "--scene", "Game", "--replay", RECORDING, "--seed", "7",
                              "--data-dir", data], capture_output=True, text=True, timeout=300)
        if run.returncode != 0:
            raise BrowserError(f"the desktop replay failed ({run.returncode}): {run.stderr[-2000:]}")
        with open(os.path.join(data, "settings.db"), "rb") as f:
            on_desktop = saved_game(f.read())

    step("the same input replayed in the browser")
    page = browser.page()
    emulate_desktop(page)
    name = os.path.basename(RECORDING)
    query = "&".join(["file=recordings/" + name] + ["arg=" + a for a in
                                                     ("--scene", "Game", "--replay", "/input/" + name, "--seed", "7",
                                                      "--data-dir", "/replay")])
    mark = len(page.console)
    first_frame = open_game(page, f"{url}/quillfen.html?{query}")
    fps = frames_per_second(page, 3)  # the replay's frame times are recorded: the pace changes nothing
    page.wait_for_line("page: the run has ended", 300, after=mark)
    page.screenshot(os.path.join(pictures, "6-replayed.png"))
    in_browser = saved_in_page(page, "/replay/settings.db")
    page.close()
    problems = compare_saves(on_desktop, in_browser, tolerance=1e-3)
    if problems:
        raise BrowserError("the replays end differently:\n    " + "\n    ".join(problems))
    return len(on_desktop), first_frame, fps


# Where items lie on the phone's screen as the game starts (the apple, the
# bread), as fractions of its width and height, tapped in turn until one is taken.
ITEM_TAPS = [(0.669, 0.669), (0.466, 0.626)]


def download_size(page_dir):
    total = 0
    for name in ("quillfen.wasm", "quillfen.data", "quillfen.js", "quillfen.worker.js", "quillfen.html"):
        path = os.path.join(page_dir, name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                total += len(gzip.compress(f.read(), 9))
    return total


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the built page's folder (build-web/game/app)")
    parser.add_argument("--desktop", required=True, help="the desktop program, for the replay")
    parser.add_argument("--content", required=True)
    parser.add_argument("--pictures", required=True, help="folder for the screenshots")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.page, "quillfen.html")):
        print(f"web test: {args.page}/quillfen.html is missing: bash scripts/web.sh build", file=sys.stderr)
        return 1
    # The page and the recording from one server, as a phone would fetch them.
    served = tempfile.mkdtemp(prefix="quillfen-page-")
    for name in os.listdir(args.page):
        os.symlink(os.path.abspath(os.path.join(args.page, name)), os.path.join(served, name))
    os.symlink(os.path.join(HERE, "recordings"), os.path.join(served, "recordings"))
    server = make_server(served, "127.0.0.1", 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}"
    browser = None
    try:
        browser = Browser()
        started = time.monotonic()
        figures = play_on_the_phone(browser, url, args.pictures)
        records, wide_first_frame, wide_fps = replay_on_both(browser, url, args.desktop, args.content, args.pictures)
        step(f"passed in {time.monotonic() - started:.0f} s; replays agree on all {records} saved records")
        print(f"web figures: download {download_size(args.page) / 1048576:.2f} MiB gzipped, "
              f"first frame after {figures['first_frame_ms']} ms, {figures['fps']:.1f} frames/s "
              f"(headless Chromium, SwiftShader, {PHONE['width']}x{PHONE['height']}); at 1280x720 "
              f"first frame after {wide_first_frame} ms, {wide_fps:.1f} frames/s", flush=True)
        print("1 passed, 0 failed")
        return 0
    except (BrowserError, OSError, subprocess.TimeoutExpired) as e:
        print(f"web test: FAILED: {e}", file=sys.stderr, flush=True)
        print("0 passed, 1 failed")
        return 1
    finally:
        if browser:
            browser.close()
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
