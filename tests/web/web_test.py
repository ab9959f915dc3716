#!/usr/bin/python3
"""The web edition in a real browser.

    web_test.py chromium|webkit SITE BOXPIXELS

Serves SITE from a server of its own on 127.0.0.1 and drives headless
Chromium through chromedriver, or WebKitGTK's MiniBrowser on an Xvfb of its
own through WebKitWebDriver. The drawing box's pixels are compared with the
desktop's as BOXPIXELS, built with the desktop program, draws them; ImageMagick
reads the screenshots. Every process it starts is ended by its id, also on
failure.
"""

import base64
import functools
import gzip
import http.server
import math
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import processes  # noqa: E402
from checking import Failed, check, wait_for  # noqa: E402

import browsers  # noqa: E402
from window import CONTROLS, HEIGHT, SPOKEN, WIDTH, rect as desktop_rect  # noqa: E402
from selenium.common.exceptions import JavascriptException  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

# Each state is reached from the one before; each begins with a preset, so
# it is the same whatever came before. Button numbers, "NxK" for K clicks.
STATES = ["3", "3,1x30", "4,1", "6,2x7", "7,1x15"]


def run_test(prefix, passed, body, site_dir=None):
    """body(work) or, given a site, body(site, work), with a work folder of
    its own; every process started is ended by its id, the server stopped
    and the folder removed, also on failure. Exits 1 on a failed check."""
    processes.become_subreaper()
    work = tempfile.mkdtemp(prefix=prefix)
    processes.temporary_files_in(work)
    site = Site(site_dir) if site_dir else None
    try:
        if site:
            body(site, work)
        else:
            body(work)
    except Failed as failure:
        print(f"not ok - {failure}", flush=True)
        sys.exit(1)
    except Exception:
        traceback.print_exc()
        print("not ok - the test broke off", flush=True)
        sys.exit(1)
    finally:
        if site:
            site.stop()
        processes.end_all()
        shutil.rmtree(work, ignore_errors=True)
    print(passed)


class Site:
    """SITE over HTTP on a free port of 127.0.0.1, from a thread of ours:
    the plain static server of Python that scripts/web.sh uses too."""

    def __init__(self, root):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                      functools.partial(Quiet, directory=root))
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.thread:
            self.server.shutdown()
            self.server.server_close()
            self.thread = None


class Desktop:
    """The desktop drawing box at a given device scale, by state."""

    def __init__(self, boxpixels, work):
        self.boxpixels = boxpixels
        self.work = work
        self.cache = {}

    def boxes(self, scale):
        if scale not in self.cache:
            out = tempfile.mkdtemp(dir=self.work)
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_SCALE_FACTOR=repr(scale))
            subprocess.run([self.boxpixels, out, *STATES], env=env, check=True, timeout=60,
                           capture_output=True)
            boxes = []
            for i in range(len(STATES)):
                with open(os.path.join(out, f"{i}.rgba"), "rb") as f:
                    head, data = f.read().split(b"\n", 1)
                boxes.append((*map(int, head.split()), data))
            self.cache[scale] = boxes
        return self.cache[scale]


def rgba_of_png(png):
    """Width, height and bytes R, G, B, A of a PNG, read by ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", "png:-"], input=png, check=True,
                          capture_output=True).stdout.split()
    raw = subprocess.run(["convert", "png:-", "-depth", "8", "rgba:-"], input=png, check=True,
                         capture_output=True).stdout
    return int(size[0]), int(size[1]), raw


def screen_shows_canvas(b, sx, sy):
    """The screen's pixels where the canvas is, its corner at device pixel
    (sx, sy), and how many differ from the canvas's own. On a busy machine
    the screen may be a frame or two behind the canvas: looked at again for
    a few seconds before a difference counts."""
    cw, ch, canvas = b.canvas()
    seen = {}

    def same():
        sw, _, shot = b.screenshot()
        seen["shot"] = crop(sw, shot, round(sx), round(sy), cw, ch)
        seen["differ"] = sum(1 for i in range(0, len(canvas), 4) if seen["shot"][i:i + 3] != canvas[i:i + 3])
        return seen["differ"] == 0
    try:
        wait_for(same, "the screen shows the canvas", timeout=5)
    except Failed:
        pass
    return seen["shot"], seen["differ"]


def crop(width, data, x, y, w, h):
    return b"".join(data[((y + row) * width + x) * 4:((y + row) * width + x + w) * 4] for row in range(h))


class Browser:
    """What both browsers are asked to do, and what only one can tell."""

    name = ""
    driver = None

    def label(self):
        return self.js("return document.getElementById('Label2').textContent")

    def wait_label(self, text, what):
        wait_for(lambda: self.label() == text, what)
        print(f"ok - {what}", flush=True)

    def load(self, url, started="return typeof Module === 'object' && Module.calledRun === true"
                                  " && document.getElementById('Label2').textContent === '0°'"
                                  " && document.fonts.status === 'loaded'"):
        """Opens url and waits until the script `started` returns true. Where
        WebKitGTK's web process crashes on the way, the browser starts again
        and opens it once more (browsers.WebKitGTK)."""
        def ready():
            try:
                return self.driver.execute_script(started)
            except JavascriptException:
                # The page still arriving (WebKitGTK may answer before its
                # elements are there): not started yet. One that never
                # starts still fails, on the wait.
                return False

        if isinstance(self.driver, browsers.WebKitGTK):
            self.driver.open(url, ready)
        else:
            self.driver.get(url)
            wait_for(ready, "the page has started")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def click_js(self, button, times=1):
        """As many clicks as a pupil could make, quickly: through the same
        handler as a click of the mouse."""
        self.js("const b = document.getElementById(arguments[0]);"
                "for (let i = 0; i < arguments[1]; ++i) b.click();", button, times)

    def go_to_state(self, state):
        for step in state.split(","):
            button, _, times = step.partition("x")
            self.click_js("Command" + button, int(times or 1))

    def canvas(self):
        width, height, data = self.js("""
            const c = document.getElementById('Picture1');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let s = '';
            for (let i = 0; i < d.length; i += 0x8000)
                s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
            return [c.width, c.height, btoa(s)];""")
        return width, height, base64.b64decode(data)

    def viewport(self):
        return self.js("return [document.documentElement.clientWidth,"
                       " document.documentElement.clientHeight, devicePixelRatio]")

    def rect(self, element_id):
        r = self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                    "return [r.left, r.top, r.width, r.height];", element_id)
        return tuple(r)


class Chromium(Browser):
    name = "Chromium"

    def __init__(self, ratio=1):
        self.ratio = ratio
        self.driver = browsers.chromium(ratio)

    def cdp(self, command, **params):
        return self.driver.execute_cdp_cmd(command, params)

    # A headless window's size is not the page's: the viewport is set
    # through DevTools, keeping the device's own pixel ratio.
    def set_viewport(self, width, height, ratio, mobile=False):
        assert ratio == self.ratio, "a pixel ratio of its own needs a browser of its own"
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=0, mobile=mobile)

    def screenshot(self):
        return rgba_of_png(base64.b64decode(self.cdp("Page.captureScreenshot", format="png")["data"]))

class WebKit(Browser):
    name = "WebKitGTK"

    def __init__(self, work, scale=1):
        self.driver = browsers.webkit(work, scale)

    def set_viewport(self, width, height, ratio, mobile=False):
        # The window is the viewport plus whatever the browser puts round it.
        for _ in range(5):
            w, h, _ = self.viewport()
            if (w, h) == (width, height):
                break
            size = self.driver.get_window_size()
            self.driver.set_window_size(size["width"] + width - w, size["height"] + height - h)
            time.sleep(0.2)
        check(self.viewport() == [width, height, ratio],
              f"{self.name}'s viewport is {width} x {height} at {ratio} (it is {self.viewport()})")

    def screenshot(self):
        return rgba_of_png(self.driver.get_screenshot_as_png())


def small(site_dir):
    total = window = 0
    for root, _, files in os.walk(site_dir):
        for name in files:
            with open(os.path.join(root, name), "rb") as f:
                packed = len(gzip.compress(f.read(), 9))
            total += packed
            if not name.startswith("lesson."):
                window += packed
    # The lesson page brings a program of its own, twice the window's.
    check(window <= 100 * 1024, f"the window's page with all it loads is {window / 1024:.1f} KiB "
          "gzip-compressed, at most 100")
    check(total <= 170 * 1024, f"the whole site, the lesson page with it, is {total / 1024:.1f} KiB "
          "gzip-compressed, at most 170")


def page(b, site):
    b.load(site.url)
    check(b.js("return document.documentElement.lang") == "ja", "the page is in Japanese")
    check(b.driver.title == "Quelmoraな図形", "its title is Quelmoraな図形")
    for name in ["Form1", *CONTROLS]:
        check(b.js("return document.getElementById(arguments[0]) !== null", name), f"{name} is there")
    images = b.js("return [...document.images].map(i => [i.id, i.naturalWidth, i.naturalHeight])")
    check(sorted(images) == [["Image1", 401, 65], ["Image2", 277, 26]], "the pictures are the desktop's")
    check(b.js("return [...document.fonts].every(f => f.status === 'loaded')"
               " && document.fonts.size === 3"), "its three faces are loaded from the site")


def rectangles(b, site, width=WIDTH):
    """At scale 1 every control is at the desktop's place in the window."""
    b.set_viewport(width, HEIGHT, 1)
    b.load(site.url)
    left, top, w, h = b.rect("Form1")
    check((w, h) == (WIDTH, HEIGHT) and top == 0 and left == (width - WIDTH) // 2,
          f"at {width} x {HEIGHT} the window is at scale 1, {'filling the viewport' if width == WIDTH else 'centred'}")
    for name in CONTROLS:
        want = desktop_rect(name)
        x, y, cw, ch = b.rect(name)
        got = (x - left, y - top, cw, ch)
        check(got == want, f"{name} sits at {want} (got {got})")


def parity(b, site, desktop, width, height, ratio, compare=True):
    """The window fills the viewport as far as it can, centred; the canvas
    holds the desktop box's pixels at the same device scale, and the screen
    shows the canvas one to one. The desktop is compared only where Qt can
    take the scale exactly."""
    b.set_viewport(width, height, ratio)
    b.load(site.url)
    check(b.viewport() == [width, height, ratio], f"the viewport is {width} x {height} at {ratio}")
    scale = min(width / WIDTH, height / HEIGHT)
    device = scale * ratio
    where = f"{width} x {height} at {ratio} (device scale {device:.4g})"
    left, top, w, h = b.rect("Form1")
    check(abs(w - WIDTH * scale) < 0.01 and abs(h - HEIGHT * scale) < 0.01
          and abs(left - (width - w) / 2) <= 1 / ratio and abs(top - (height - h) / 2) <= 1 / ratio,
          f"{where}: the window is as large as fits, centred")
    # Halves round up, as screens scale sizes.
    check(b.canvas()[:2] == (math.floor(400 * device + 0.5), math.floor(259 * device + 0.5)),
          f"{where}: the canvas is drawn at the device's resolution")
    boxes = desktop.boxes(device) if compare else []
    for state, (dw, dh, want) in zip(STATES, boxes):
        b.go_to_state(state)
        cw, ch, got = b.canvas()
        if (cw, ch, got) != (dw, dh, want):
            differ = sum(1 for i in range(0, min(len(got), len(want)), 4) if got[i:i + 4] != want[i:i + 4])
            raise Failed(f"{where}, state {state}: canvas {cw} x {ch}, desktop {dw} x {dh}, "
                         f"{differ} pixels differ")
        print(f"ok - {where}, state {state}: the canvas is the desktop's box, {cw} x {ch}", flush=True)
    if not compare:
        b.go_to_state(STATES[-1])

    x, y, _, _ = b.rect("Picture1")
    sx, sy = x * ratio, y * ratio
    check(abs(sx - round(sx)) < 1e-3 and abs(sy - round(sy)) < 1e-3,
          f"{where}: the canvas lies on whole device pixels ({sx}, {sy})")
    cw, ch, _ = b.canvas()
    on_screen, differ = screen_shows_canvas(b, sx, sy)
    check(differ == 0, f"{where}: the screen shows the canvas pixel for pixel ({differ} differ)")
    black = bytes((0, 0, 0))
    edges = [(i, 0) for i in range(cw)] + [(i, ch - 1) for i in range(cw)] + \
            [(0, j) for j in range(ch)] + [(cw - 1, j) for j in range(ch)]
    check(all(on_screen[(j * cw + i) * 4:(j * cw + i) * 4 + 3] == black for i, j in edges),
          f"{where}: the box's black border shows on all four sides")


def resize(b, site, desktop):
    """A tablet turned round: the canvas is drawn anew, not stretched."""
    b.set_viewport(828, 1200, 1)
    b.load(site.url)
    b.go_to_state(STATES[-1])
    b.set_viewport(1320, 990, 1)
    dw, dh, want = desktop.boxes(2.25)[-1]
    wait_for(lambda: b.canvas()[:2] == (dw, dh), "the canvas has the new size")
    check(b.canvas() == (dw, dh, want), "after turning the viewport the canvas is drawn anew at its size")


def clicks(b, site):
    b.load(site.url)
    button = b.driver.find_element(By.ID, "Command1")
    for _ in range(30):
        button.click()
    b.wait_label("180°", "30 clicks on ↓●↑ show 180°")
    b.driver.find_element(By.ID, "Command4").click()
    b.wait_label("0°", "正三角形 sets the angle to 0°")
    for _ in range(31):
        b.driver.find_element(By.ID, "Command2").click()
    b.wait_label("-186°", "31 clicks on ↑●↓ show -186°")
    for name in ("Picture1", "Label2", "Image1", "Image2"):
        b.js("document.getElementById(arguments[0]).click()", name)
    check(b.label() == "-186°", "clicks on the box, the label and the pictures change nothing")


def keys(b, site):
    b.load(site.url)
    active = lambda: b.js("return document.activeElement.id")  # noqa: E731
    check(active() == "Picture1", "the drawing box has the focus at start")
    order = []
    for _ in range(7):
        b.driver.switch_to.active_element.send_keys(Keys.TAB)
        order.append(active())
    check(order == [f"Command{n}" for n in range(1, 8)],
          f"Tab goes from the box through Command1 to Command7 ({order})")
    b.load(site.url)
    b.driver.switch_to.active_element.send_keys(Keys.TAB)
    b.driver.switch_to.active_element.send_keys(Keys.SPACE)
    b.wait_label("6°", "Tab reaches ↓●↑ and Space presses it")
    b.driver.switch_to.active_element.send_keys(Keys.TAB)
    b.driver.switch_to.active_element.send_keys(Keys.ENTER)
    b.wait_label("0°", "the next Tab reaches ↑●↓ and Enter presses it")


def limits(b, site):
    b.load(site.url)
    b.click_js("Command1", 165)
    check(b.label() == "990°", "165 clicks show 990°")
    b.click_js("Command1")
    check(b.label() == "996°", "the 166th shows 996°")
    before = b.canvas()
    b.click_js("Command1")
    check(b.label() == "996°" and b.canvas() == before, "the 167th leaves 996° and the picture as they were")
    b.click_js("Command6")
    check(b.label() == "0°", "a preset pressed at 996° sets the angle to 0°")


def from_file(b, site_dir):
    b.load("file://" + os.path.join(site_dir, "index.html"))
    check(True, "opened from file:// it starts, its faces loaded")
    b.click_js("Command1", 2)
    check(b.label() == "12°", "opened from file:// its buttons work")
    width, height, data = b.canvas()
    check(data.count(bytes((255, 0, 0, 255))) > 0 and data.count(bytes((0, 0, 0, 255))) > 1000,
          "opened from file:// it draws the figure")


def taps(b, site):
    b.set_viewport(WIDTH, HEIGHT, b.ratio, mobile=True)
    b.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    b.load(site.url)
    check(b.viewport() == [WIDTH, HEIGHT, b.ratio], "a phone-like viewport, with touch")
    x, y, w, h = b.rect("Command1")
    point = {"x": x + w / 2, "y": y + h / 2}
    for _ in range(30):
        b.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        b.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    b.wait_label("180°", "30 quick taps on ↓●↑ show 180°: none is lost to a double tap")
    check(b.js("return visualViewport.scale") == 1, "a double tap does not zoom")
    b.cdp("Emulation.setTouchEmulationEnabled", enabled=False)


def spoken(b, site):
    b.set_viewport(WIDTH, HEIGHT, 1)
    b.load(site.url)
    nodes = b.cdp("Accessibility.getFullAXTree")["nodes"]
    by_id = {}
    for node in nodes:
        if node.get("backendDOMNodeId") is not None:
            by_id[node["backendDOMNodeId"]] = node
    for name, words in SPOKEN.items():
        dom = b.cdp("DOM.describeNode", objectId=b.cdp(
            "Runtime.evaluate", expression=f"document.getElementById('{name}')")["result"]["objectId"])
        node = by_id.get(dom["node"]["backendNodeId"], {})
        role = node.get("role", {}).get("value")
        said = node.get("name", {}).get("value")
        check(said == words, f"{name} is read as {words} ({role})")
    def node_of(element_id):
        nodes = b.cdp("Accessibility.getFullAXTree")["nodes"]
        dom = b.cdp("DOM.describeNode", objectId=b.cdp(
            "Runtime.evaluate", expression=f"document.getElementById('{element_id}')")["result"]["objectId"])
        return next(n for n in nodes if n.get("backendDOMNodeId") == dom["node"]["backendNodeId"])

    def live(node):
        return {p["name"]: p["value"].get("value") for p in node.get("properties", [])}.get("live")

    # The label is read with its angle in 度, which a synthesiser says (it
    # drops °); what a command did is announced once, apart from it.
    b.click_js("Command1")
    label = node_of("Label2")
    check(label["role"]["value"] == "status" and label["name"]["value"] == "回転の角度 6度"
          and live(label) in (None, "off"),
          f"the label is read as 回転の角度 6度, and not announced itself ({label['name']['value']}, {live(label)})")
    check(b.label() == "6°", "it shows 6°")
    news = node_of("Announcement")
    check(live(news) == "polite" and b.js("return document.getElementById('Announcement').textContent") == "6度",
          f"the new angle is announced as 6度 ({live(news)})")
    b.click_js("Command5", 2)
    check(b.js("return document.getElementById('Announcement').textContent") == "正方形をもう一度表示しました 0度",
          "a preset pressed twice is announced again, in other words")
    picture = node_of("Picture1")
    check(picture["role"]["value"] == "image"
          and picture.get("description", {}).get("value") == "正方形。写しは回していません。写しは元の図形にぴったり重なっています。",
          f"the drawing box is an image described in words ({picture.get('description')})")
    check(b.js("const r = document.getElementById('Announcement').getBoundingClientRect();"
               "return r.width <= 1 && r.height <= 1"), "the announcement takes no room on the screen")


def installable(b, site):
    b.set_viewport(WIDTH, HEIGHT, 1)
    b.load(site.url)
    # It takes over the page it was installed from as soon as it is ready.
    wait_for(lambda: b.js("return navigator.serviceWorker.controller !== null"),
             "the service worker controls the page")
    errors = b.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
    check(errors == [], f"it can be installed as an app ({errors})")
    manifest = b.js("return fetch('manifest.webmanifest').then(r => r.json())")
    check(manifest["short_name"] == "点対称" and manifest["lang"] == "ja", "its manifest has a Japanese short name")


def offline(b, site):
    b.load(site.url)
    # It takes over the page it was installed from as soon as it is ready.
    wait_for(lambda: b.js("return navigator.serviceWorker.controller !== null"),
             "the service worker controls the page")
    site.stop()
    b.driver.refresh()
    b.wait_label("0°", "with the server stopped, a reload still starts the page")
    # A click before the program has started is kept for it.
    b.click_js("Command1")
    b.wait_label("6°", "and its buttons work")


def link(b, site):
    """The window's figure and angle after '#', as the lesson page writes
    them: the address bar follows them without a new history entry, and
    the window opens at them as it was; its older links open as they did;
    a lesson page's link shows what the window can show and says beside it
    what it cannot; anything else opens the start, says so and runs nothing."""
    def opened(address):
        b.driver.get("about:blank")
        b.driver.get(address)
        wait_for(lambda: b.js("return typeof Module === 'object' && Module.calledRun === true"
                              " && document.getElementById('Label2').textContent !== ''"
                              " && document.fonts.status === 'loaded'"), "the page has started")
    seen = lambda: (b.canvas(), b.label(), b.js(  # noqa: E731
        "return document.getElementById('Picture1-description').textContent"))
    note = lambda: b.js("const n = document.getElementById('LinkElsewhere');"  # noqa: E731
                        "return n.hidden ? null : [document.getElementById('LinkElsewhere-words').textContent,"
                        " document.getElementById('LinkElsewhere-open').getAttribute('href')]")
    states = {}
    for steps, want in [("", ""), ("5,1x15", "#v=2&f=2&a=90"), ("7,2x40", "#v=2&f=4&a=-240"),
                        ("1x200", "#v=2&a=996"), ("6", "#v=2&f=3"), ("4,1x3,3", "")]:
        b.load(site.url)
        history = b.js("return history.length")
        if steps:
            b.go_to_state(steps)
        wait_for(lambda: b.js("return location.hash") == want, f"the address bar follows {steps} ({want})")
        check(b.js("return history.length") == history, f"{steps}: no new history entry")
        check(b.js("return document.getElementById('Lesson').getAttribute('href')") == "lesson.html" + want,
              f"{steps}: 授業のページへ takes the figure and the angle along")
        before = states[steps] = seen()
        opened(b.js("return location.href"))
        after = seen()
        check(after == before, f"opened at {want or 'the bare address'}, the window is as it was "
              f"({[i for i in range(3) if after[i] != before[i]]}, {after[1:]}, {before[1:]})")
    # Links handed out before, with the start's values written out too.
    for fragment, steps in [("v=1&f=5&a=90", "5,1x15"), ("v=1&a=6&f=7", "7,1"), ("v=1&f=3", "4,1x3,3"),
                            ("v=1&f=4&a=0", "4"), ("v=2&f=0&a=0", "4,1x3,3"), ("v=1&m=point&f=2&a=90", "5,1x15")]:
        if steps not in states:
            b.load(site.url)
            b.go_to_state(steps)
            states[steps] = seen()
        opened(site.url + "#" + fragment)
        check(seen() == states[steps] and note() is None, f"「{fragment}」 opens as the buttons {steps} show it")
    # A lesson page's link: the window's part of it, and a word beside it.
    for fragment, steps, words in [
            ("v=2&m=line&f=2&x=90&l=40", "5", "この画面では、線対称は表示できません。"),
            ("v=2&f=5&a=90", "4,1x3,3", "この画面では、このリンクの図形は表示できません。"),
            ("v=2&f=4&o=c&c=3,1&a=120", "7,1x20", "この画面では、対応する点、動かした中心は表示できません。"),
            ("v=1&m=findcentre&f=8&j=0-2", "4,1x3,3", "この画面では、中心をさがそう、このリンクの図形は表示できません。")]:
        if steps not in states:
            b.load(site.url)
            b.go_to_state(steps)
            states[steps] = seen()
        opened(site.url + "#" + fragment)
        check(seen() == states[steps] and note() == [words, "lesson.html#" + fragment]
              and b.js("return location.hash") == "#" + fragment
              and b.js("return document.getElementById('Lesson').getAttribute('href')") == "lesson.html#" + fragment,
              f"「{fragment}」 shows the window's part, says beside it what it does not show, and hands it "
              f"on to the lesson page whole ({note()})")
    b.click_js("Command1")
    wait_for(lambda: b.js("return location.hash") == "#v=2&a=6" and note() is None,
             "a button pressed, the window's own link takes its place, the word gone")
    b.load(site.url)
    start = seen()
    for fragment in ["v=1&a=93", "v=1&a=1002", "v=1&a=-32772", "v=3&a=6", "a=6", "v=1&f=2&a=7",
                     "v=1&a=06", "v=1&a=+6", "v=1&f=03", "v=1&a=6&a=6", "v=1&a=NaN", "v=1&a=" + "9" * 2000,
                     "v=2&m=line&a=6", "v=2&m=lines", "v=2&f=100", "v=2&constructor=1", "v=2&m=constructor",
                     "<img src=x onerror=window.pwned=1>", "v=1&f=4<script>window.pwned=1</script>"]:
        opened(site.url + "#" + fragment)
        check(seen() == start and b.js("return window.pwned === undefined && location.hash === ''")
              and b.js("return document.getElementById('Announcement').textContent")
              == "リンクを読み取れませんでした。はじめの画面です。" and note() is None,
              f"「{fragment[:40]}」 opens the start, says the link could not be read, runs nothing")
    # A reload straight after a change shows the change.
    for clicks in (1, 2, 3):
        b.click_js("Command1", clicks)
        shown = b.label()
        b.driver.refresh()
        wait_for(lambda: b.js("return typeof Module === 'object' && Module.calledRun === true"
                              " && document.fonts.status === 'loaded'") and b.label() == shown,
                 f"reloaded at once after {clicks} clicks, the window shows {shown} ({b.label()})")
    # 授業のページへ opens the lesson page at the window's figure and angle.
    b.load(site.url)
    b.click_js("Command7")
    b.go_to_state("5,1x15")
    b.js("document.getElementById('Lesson').click()")
    wait_for(lambda: b.js("return location.pathname.endsWith('lesson.html') && typeof Module === 'object'"
                          " && Module.calledRun === true && document.getElementById('Figure').options.length > 0"),
             "授業のページへ opens the lesson page")
    wait_for(lambda: b.label() == "90°" and b.js("return document.getElementById('Figure')"
                                                 ".selectedOptions[0].textContent") == "正方形",
             f"at the window's figure and angle, at once ({b.label()})")


def run_chromium(site, site_dir, desktop):
    small(site_dir)
    b = Chromium()
    page(b, site)
    rectangles(b, site)
    # A projector (1.75), a tablet upright (2), and a laptop's screen at a
    # scale Qt cannot take exactly (768 / 440).
    for width, height in ((WIDTH, HEIGHT), (1280, 770), (828, 1200)):
        parity(b, site, desktop, width, height, 1)
    parity(b, site, desktop, 1366, 768, 1, compare=False)
    resize(b, site, desktop)
    clicks(b, site)
    keys(b, site)
    limits(b, site)
    spoken(b, site)
    link(b, site)
    from_file(b, site_dir)
    installable(b, site)
    b.driver.quit()
    for ratio in (2, 1.25, 1.5):
        b = Chromium(ratio)
        parity(b, site, desktop, WIDTH, HEIGHT, ratio)
        if ratio == 2:
            taps(b, site)
        b.driver.quit()
    # Last: it stops the server.
    b = Chromium()
    offline(b, site)
    b.driver.quit()


# MiniBrowser's window is never narrower than 447 pixels, so WebKit sees the
# window at scale 1 centred in a wider viewport.
def run_webkit(site, site_dir, desktop, work):
    b = WebKit(work)
    page(b, site)
    rectangles(b, site, 448)
    for width, height in ((448, HEIGHT), (1280, 770)):
        parity(b, site, desktop, width, height, 1)
    clicks(b, site)
    keys(b, site)
    limits(b, site)
    link(b, site)
    from_file(b, site_dir)
    b.driver.quit()
    b = WebKit(work, scale=2)
    parity(b, site, desktop, 448, HEIGHT, 2)
    offline(b, site)
    b.driver.quit()


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("chromium", "webkit"):
        sys.exit(__doc__)
    browser, site_dir, boxpixels = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    if not os.path.exists(os.path.join(site_dir, "index.html")):
        sys.exit(f"no site in {site_dir}: build it first with scripts/web.sh --build-only")

    def body(site, work):
        desktop = Desktop(boxpixels, work)
        if browser == "chromium":
            run_chromium(site, site_dir, desktop)
        else:
            run_webkit(site, site_dir, desktop, work)
    run_test("quelmora-web-", f"all web checks passed in {browser}", body, site_dir)


if __name__ == "__main__":
    main()
