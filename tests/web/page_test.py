#!/usr/bin/python3
"""The page in the states a school's browsers leave it in.

    page_test.py chromium|webkit SITE

Started in a hidden or empty frame; clicked before its program has arrived;
its window placed by the style sheet alone; nothing in it selectable; a
security policy in force with nothing refused and nothing in the console,
served and from a file; a sentence in the window where WebAssembly cannot
start; the scale the core is given kept within range; only the changed
part of the picture copied to the canvas; and an installable manifest with
a maskable icon. Serves SITE from a server of its own that can hold a file
back or add a header. Every process it starts is ended by its id, also on
failure.
"""

import functools
import http.server
import os
import pty
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import processes  # noqa: E402

import browsers  # noqa: E402
from web_test import Chromium, WebKit, check, rgba_of_png, run_test, wait_for  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.common.exceptions import WebDriverException  # noqa: E402

POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
          "img-src 'self' data:")
CANNOT_RUN = "このブラウザーでは、このページを動かせません。"
CONTROLS = ["Heading", "Picture1", "Command1", "Command2", "Command3", "Command4", "Command5",
            "Command6", "Command7", "Label2", "Image2"]
# Clicks whose order shows: out of order, or some lost, they end elsewhere.
EARLY_CLICKS = [1, 1, 1, 4, 2, 2, 5, 1]
HELD_BACK = 4


class Server:
    """Each copy of the site under a folder of its own (a service worker
    keeps to its folder), beside pages written by the test; a file can be
    held back and a header added."""

    def __init__(self, site, work):
        self.root = os.path.join(work, "www")
        os.makedirs(self.root)
        for name in ("site", "slow", "late", "frame", "empty", "policy"):
            os.symlink(site, os.path.join(self.root, name))
        self.delays = {}
        self.headers = {}
        outer = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                time.sleep(outer.delays.get(self.path, 0))
                super().do_GET()

            def end_headers(self):
                for name, value in outer.headers.get(self.path.split("?")[0], {}).items():
                    self.send_header(name, value)
                super().end_headers()

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=self.root))
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def page(self, name, html):
        with open(os.path.join(self.root, name), "w", encoding="utf-8") as f:
            f.write(html)
        return self.url + name

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def quietly(b, script, *args):
    """What the script returns, or None where the page was going away."""
    try:
        return b.js(script, *args)
    except WebDriverException:
        return None


def running(b):
    return quietly(b, "return typeof Module === 'object' && Module.calledRun === true") is True


def load(b, url):
    # The driver waits for no load: the last page must be gone first.
    b.driver.get("about:blank")
    wait_for(lambda: quietly(b, "return location.href") == "about:blank", "the last page is gone")
    b.driver.get(url)
    wait_for(lambda: quietly(b, "return location.href") == url and running(b)
             and quietly(b, "return document.fonts.status === 'loaded'"), f"{url} has started")


def state(b):
    """What the window shows and a screen reader says, and the picture."""
    return b.js("""
        const text = id => document.getElementById(id).textContent;
        const c = document.getElementById('Picture1');
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let h = 0;
        for (let i = 0; i < d.length; ++i) h = (h * 31 + d[i]) | 0;
        return [text('Label2'), text('Label2-angle'), text('Picture1-description'),
                text('Announcement'), c.width, c.height, h];""")


def drawn(b):
    """The canvas holds the figure: red and black on the box's back colour."""
    return b.js("""
        const c = document.getElementById('Picture1');
        if (c.width === 0 || c.height === 0 || c.width === 300 && c.height === 150) return false;
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let red = 0, black = 0;
        for (let i = 0; i < d.length; i += 4) {
            if (d[i] === 255 && d[i + 1] === 0 && d[i + 2] === 0) ++red;
            if (d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0) ++black;
        }
        return red > 100 && black > 100;""")


def rects(b):
    return b.js("""return arguments[0].map(id => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [r.left, r.top, r.width, r.height]; });""", CONTROLS)


def same_places(a, b):
    """The canvas may move by less than a device pixel onto whole ones."""
    return all(x == y if name != "Picture1" else all(abs(p - q) < 1 for p, q in zip(x, y))
               for name, x, y in zip(CONTROLS, a, b))


def hidden_frame(b, server, how):
    """In a frame that is not shown (a tab of a learning platform), the page
    starts with its buttons working, and draws once the frame is shown."""
    style = {"hidden": "display: none", "empty": "width: 0; height: 0"}[how]
    folder = {"hidden": "frame", "empty": "empty"}[how]
    url = server.page(f"host-{how}.html",
                      "<!DOCTYPE html><title>host</title><style>body { margin: 0 }"
                      " iframe { border: 0; width: 414px; height: 440px }</style>"
                      f"<iframe id='f' src='{folder}/index.html' style='{style}'></iframe>")
    b.driver.get(url)
    wait_for(lambda: quietly(b, "return location.href === arguments[0] && document.readyState === 'complete'", url),
             "the frame is there")
    b.driver.switch_to.frame(b.driver.find_element(By.ID, "f"))
    wait_for(lambda: running(b), f"the page in a {how} frame has started")
    b.js("document.getElementById('Command1').click()")
    check(b.js("return document.getElementById('Label2').textContent") == "6°",
          f"in a {how} frame its buttons work before it is shown")
    b.driver.switch_to.default_content()
    b.js("document.getElementById('f').style.cssText = 'display: block; width: 414px; height: 440px'")
    b.driver.switch_to.frame(b.driver.find_element(By.ID, "f"))
    wait_for(lambda: drawn(b), f"the {how} frame, shown, draws the figure")
    check(b.js("const c = document.getElementById('Picture1'); return [c.width, c.height]") == [400, 259],
          f"shown at 414 x 440, the {how} frame's canvas is drawn at scale 1")
    b.js("document.getElementById('Command1').click()")
    check(b.js("return document.getElementById('Label2').textContent") == "12°", "and its buttons go on working")
    b.driver.switch_to.default_content()


def early_clicks(b, server):
    """On a slow first visit the window is there, at its final place with the
    box's frame and 0°, before the program; clicks made then are carried out
    in order once it runs, as if made after."""
    b.set_viewport(1280, 770, b.ratio)
    load(b, server.url + "site/index.html")
    final = rects(b)
    for n in EARLY_CLICKS:
        b.js("document.getElementById(arguments[0]).click()", f"Command{n}")
    want = state(b)

    server.delays["/slow/quelmora.js"] = HELD_BACK
    b.driver.get(server.url + "slow/index.html")
    wait_for(lambda: quietly(b, "return location.pathname === '/slow/index.html' && document.readyState !== 'complete' && document.fonts.status === 'loaded'"
                          " && document.getElementById('Command7') !== null"
                          " && getComputedStyle(document.getElementById('Label2')).position === 'absolute'"),
             "the window shows while its program is held back")
    check(not running(b), "the program has not arrived")
    frame = b.js("""const s = getComputedStyle(document.getElementById('Picture1'));
                    return [s.backgroundColor, s.boxShadow];""")
    check(frame[0] == "rgb(255, 255, 128)" and "rgb(0, 0, 0)" in frame[1] and "inset" in frame[1],
          f"the box shows its back colour and black frame ({frame})")
    check(b.js("return document.getElementById('Label2').textContent") == "0°", "the label shows 0°")
    early = rects(b)
    check(same_places(early, final), f"every control is already where it ends up ({early} / {final})")
    for n in EARLY_CLICKS:
        b.js("document.getElementById(arguments[0]).click()", f"Command{n}")
    check(not running(b), f"{len(EARLY_CLICKS)} clicks made before the program arrived")
    wait_for(lambda: running(b), "the program runs", HELD_BACK + 20)
    got = state(b)
    check(got == want, f"they were carried out in order, said and drawn as when made later ({got[:4]})")
    check(rects(b) == final, "and nothing moved")
    del server.delays["/slow/quelmora.js"]


def lesson_loading(b, server):
    """The lesson page is shown before its program is asked for, and its
    WebAssembly comes once, compiled as it streams; on a slow first visit
    the window and the panel are there at once, and what was pressed before
    the program came is carried out once it has; in a frame that is not
    shown the program starts all the same."""
    load(b, server.url + "site/lesson.html")
    fetched = b.js("""return performance.getEntriesByType('resource')
        .filter(e => /\/lesson\.(js|wasm\.js)$/.test(e.name))
        .map(e => [e.name.split('/').pop(), e.initiatorType, e.startTime]);""")
    check(sorted(f[:2] for f in fetched) == [["lesson.js", "script"], ["lesson.wasm.js", "fetch"]],
          f"the program's script, and its WebAssembly fetched once to compile as it streams ({fetched})")
    if b.name == "Chromium":
        painted = b.js("return performance.getEntriesByName('first-contentful-paint')[0].startTime")
        check(all(start >= painted for _, _, start in fetched),
              f"both asked for after the page's first frame ({painted:.0f} ms: {fetched})")
    for n in EARLY_CLICKS:
        b.js("document.getElementById(arguments[0]).click()", f"Command{n}")
    want = state(b)

    # A folder of its own: the offline copy kept at /slow/ would answer.
    server.delays["/late/lesson.wasm.js"] = HELD_BACK
    b.driver.get(server.url + "late/lesson.html")
    wait_for(lambda: quietly(b, "return location.pathname === '/late/lesson.html' && document.readyState === 'complete'"
                          " && document.fonts.status === 'loaded' && typeof Module === 'object'"), "the lesson page is shown")
    check(not running(b), "its WebAssembly has not arrived")
    shown = b.js("""const s = getComputedStyle(document.getElementById('Picture1'));
                    const panel = document.getElementById('Panel').getBoundingClientRect();
                    return [document.getElementById('Label2').textContent, s.backgroundColor,
                            panel.width > 0 && panel.height > 0];""")
    check(shown == ["0°", "rgb(255, 255, 128)", True], f"the window shows 0° and its box, the panel is there ({shown})")
    for n in EARLY_CLICKS:
        b.js("document.getElementById(arguments[0]).click()", f"Command{n}")
    wait_for(lambda: running(b), "the program runs", HELD_BACK + 20)
    wait_for(lambda: state(b) == want, "the clicks made before it came are carried out")
    check(state(b) == want, "they were carried out in order, said and drawn as when made later")
    del server.delays["/late/lesson.wasm.js"]

    url = server.page("host-lesson.html", "<!DOCTYPE html><title>host</title>"
                                          "<iframe id='f' src='frame/lesson.html' style='display: none'></iframe>")
    b.driver.get(url)
    wait_for(lambda: quietly(b, "return location.href === arguments[0] && document.readyState === 'complete'", url),
             "the frame is there")
    b.driver.switch_to.frame(b.driver.find_element(By.ID, "f"))
    wait_for(lambda: running(b), "the lesson page in a frame that is not shown has started")
    b.driver.switch_to.default_content()


def not_selectable(b, server):
    b.set_viewport(b.width_at_1, 440, b.ratio)
    load(b, server.url + "site/index.html")
    b.js("document.getElementById('Command1').click()")
    label = b.driver.find_element(By.ID, "Label2")
    ActionChains(b.driver).double_click(label).perform()
    got = b.js("return getSelection().toString()")
    check(got == "", f"a double click on the label selects nothing ({got!r})")
    ActionChains(b.driver).click(label).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).perform()
    got = b.js("return getSelection().toString()")
    check(got.strip() == "", f"Ctrl+A selects nothing of the window ({got!r})")


def policy(b, server, site_dir):
    """The page's security policy is in force, and the page runs under it,
    served and from a file, with nothing in the console."""
    for url in (server.url + "site/index.html", "file://" + os.path.join(site_dir, "index.html"),
                server.url + "site/lesson.html", "file://" + os.path.join(site_dir, "lesson.html")):
        where = ("from a file" if url.startswith("file:") else "served") + ", " + url.split("/")[-1]
        if b.name == "Chromium":
            b.console()
        load(b, url)
        check(b.js("return document.querySelector('meta[http-equiv=Content-Security-Policy]')?.content")
              == POLICY, f"{where}: the page carries its security policy")
        for n in (1, 1, 5, 2):
            b.js("document.getElementById(arguments[0]).click()", f"Command{n}")
        check(drawn(b), f"{where}: it runs and draws")
        if b.name == "Chromium":
            b.js("console.warn('quelmora-test-probe')")
            said = wait_for(lambda: (lambda lines: lines if any("quelmora-test-probe" in l for l in lines)
                                     else None)(b.console()), f"{where}: the console is read", 10)
            said = [line for line in said if "quelmora-test-probe" not in line]
            check(said == [], f"{where}: nothing in the console, no policy refused ({said})")
        check(b.js("""const s = document.createElement('script');
                      s.textContent = 'window.inlineRan = true';
                      document.head.appendChild(s);
                      return window.inlineRan !== true;"""),
              f"{where}: the policy is in force (a script written into the page is refused)")


def cannot_start(b, url, how):
    b.driver.get(url)
    wait_for(lambda: quietly(b, "return location.href") == url and quietly(b, "const m = document.getElementById('Unsupported');"
                          "return m !== null && !m.hidden && m.getBoundingClientRect().height > 0"),
             f"{how}: the window says it cannot run")
    text, inside = b.js("""
        const m = document.getElementById('Unsupported').getBoundingClientRect();
        const f = document.getElementById('Form1').getBoundingClientRect();
        return [document.getElementById('Unsupported').textContent,
                m.left >= f.left && m.right <= f.right && m.top >= f.top && m.bottom <= f.bottom];""")
    check(text == CANNOT_RUN and inside, f"{how}: it says {text} in the window")


def scale_input(b, server):
    """The scale the page's script hands the core is outside input."""
    load(b, server.url + "site/index.html")
    for scale, want in (("NaN", 400), ("Infinity", 400), ("1e9", 6400), ("100", 6400), ("-1", 100),
                        ("0", 100), ("1e-9", 100), ("1", 400)):
        got = b.js(f"""
            Module._quelmora_set_scale({scale});
            const w = Module._quelmora_width(), h = Module._quelmora_height();
            for (let n = 1; n <= 7; ++n) Module._quelmora_click(n);
            Module._quelmora_click(1);
            return [w, h, Module._quelmora_width(), Module.UTF8ToString(Module._quelmora_caption())];""")
        check(got[0] == want and got[2] == want and 60 <= got[1] <= 4200 and got[3] == "6°",
              f"set_scale({scale}) gives a canvas {got[0]} x {got[1]} (kept within 0.25 to 16), clicks work")


def changed_only(b, server):
    """A click copies only the part of the picture that changed, and the
    canvas is still the core's picture, pixel for pixel."""
    b.set_viewport(b.width_at_1, 440, b.ratio)
    load(b, server.url + "site/index.html")
    b.js("""window.copied = [];
        const put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (image, x, y, ...dirty) {
            window.copied.push(dirty.length === 4 ? dirty[2] * dirty[3] : image.width * image.height);
            return put.call(this, image, x, y, ...dirty);
        };""")
    for n in (5, 1, 1, 2, 3):
        b.js("window.copied = []; document.getElementById(arguments[0]).click()", f"Command{n}")
        copied = b.js("return window.copied")
        same = b.js("""
            const c = document.getElementById('Picture1');
            const shown = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            const core = new Uint8Array(Module.HEAPU8.buffer, Module._quelmora_pixels(), shown.length);
            for (let i = 0; i < shown.length; ++i) if (shown[i] !== core[i]) return false;
            return true;""")
        check(len(copied) == 1 and copied[0] < 400 * 259 * 0.8 and same,
              f"Command{n}: {copied} of {400 * 259} pixels copied, and the canvas is the core's picture")


def manifest(b, server, site_dir):
    load(b, server.url + "site/index.html")
    got = b.js("return fetch('manifest.webmanifest').then(r => r.json())")
    check(got.get("id") == "./", "the manifest has an id")
    purposes = {i.get("purpose") for i in got["icons"]}
    check(purposes == {"any", "maskable"}, f"its icons are for any use and maskable ({purposes})")
    wait_for(lambda: b.cdp("Page.getInstallabilityErrors")["installabilityErrors"] == [], "it can be installed")
    errors = b.cdp("Page.getAppManifest")
    check(errors.get("errors") == [], f"Chromium reads the manifest without a complaint ({errors.get('errors')})")
    for icon in got["icons"]:
        if icon["purpose"] != "maskable":
            continue
        with open(os.path.join(site_dir, icon["src"]), "rb") as f:
            width, height, data = rgba_of_png(f.read())
        side = int(icon["sizes"].split("x")[0])
        back = data[:4]
        outside = [(x, y) for y in range(height) for x in range(width)
                   if data[(y * width + x) * 4:(y * width + x) * 4 + 4] != back
                   and (x + 0.5 - width / 2) ** 2 + (y + 0.5 - height / 2) ** 2 > (0.4 * width) ** 2]
        check((width, height) == (side, side) and not outside,
              f"{icon['src']}: the picture lies inside the safe zone ({len(outside)} pixels outside)")


# Loads the page in a frame, clicks its buttons and says when it is done.
CONSOLE_HOST = """<!DOCTYPE html><title>host</title>
<style>body { margin: 0 } iframe { border: 0; width: 414px; height: 440px }</style>
<iframe id="f" src="index.html"></iframe>
<script>
const f = document.getElementById("f");
(function look() {
    const w = f.contentWindow;
    if (!w.Module || !w.Module.calledRun)
        return setTimeout(look, 50);
    for (const n of [1, 1, 5, 2, 3])
        w.document.getElementById("Command" + n).click();
    setTimeout(() => console.log("quelmora-test-done"), 1000);
})();
</script>"""


def webkit_console(server, site_dir, work):
    """WebKitGTK writes a page's console to its standard output, but not for
    a page it shows for WebDriver: so MiniBrowser is started by itself."""
    copy = os.path.join(work, "console")
    shutil.copytree(site_dir, copy)
    with open(os.path.join(copy, "host.html"), "w", encoding="utf-8") as f:
        f.write(CONSOLE_HOST)
    os.symlink(copy, os.path.join(server.root, "console"))
    for url in (server.url + "console/host.html", "file://" + os.path.join(copy, "host.html")):
        where = "from a file" if url.startswith("file:") else "served"
        home = tempfile.mkdtemp(dir=work)
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home, XDG_CACHE_HOME=os.path.join(home, "cache"),
                   XDG_DATA_HOME=os.path.join(home, "data"))
        # A terminal, so that each line is written at once; a session bus and
        # data of its own: on a shared bus, MiniBrowser hands its address to
        # any other MiniBrowser there and ends.
        master, slave = pty.openpty()
        browser = subprocess.Popen(["dbus-run-session", "--", browsers.MINIBROWSER,
                                    "--enable-write-console-messages-to-stdout=true",
                                    "--allow-file-access-from-file-urls=true", url],
                                   stdin=subprocess.DEVNULL, stdout=slave, stderr=slave, env=env,
                                   preexec_fn=processes.ending_with_us)
        os.close(slave)
        said = []

        def read():
            text = b""
            while True:
                try:
                    chunk = os.read(master, 4096)
                except OSError:
                    break
                if not chunk:
                    break
                text += chunk
                said[:] = text.decode("utf-8", "replace").splitlines()
        reader = threading.Thread(target=read, daemon=True)
        reader.start()
        try:
            wait_for(lambda: any("quelmora-test-done" in line for line in said),
                     f"{where}: MiniBrowser has loaded the page and clicked", 60)
        finally:
            browser.terminate()
            browser.wait(10)
            reader.join(5)
            os.close(master)
        messages = [line for line in said if "CONSOLE" in line and "quelmora-test-done" not in line]
        check(messages == [], f"{where}: nothing in WebKitGTK's console, no policy refused ({messages})")


class ChromiumPage(Chromium):
    width_at_1 = 414

    def __init__(self, args=()):
        self.ratio = 1
        self.driver = browsers.chromium(1, args, page_load="none")

    def console(self):
        """The console's messages since the last call."""
        return [f"{e['level']}: {e['message']}" for e in self.driver.get_log("browser")]


class WebKitPage(WebKit):
    width_at_1 = 448
    ratio = 1

    def __init__(self, work):
        self.driver = browsers.webkit(work, 1, page_load="none")


def run(name, site_dir, work):
    server = Server(site_dir, work)
    for page in ("index.html", "lesson.html"):
        server.headers[f"/policy/{page}"] = {"Content-Security-Policy": "script-src 'self'"}
    make = (lambda args=(): ChromiumPage(args)) if name == "chromium" else (lambda args=(): WebKitPage(work))
    try:
        b = make()
        for how in ("hidden", "empty"):
            hidden_frame(b, server, how)
        early_clicks(b, server)
        lesson_loading(b, server)
        not_selectable(b, server)
        policy(b, server, site_dir)
        if name == "webkit":
            webkit_console(server, site_dir, work)
        scale_input(b, server)
        changed_only(b, server)
        cannot_start(b, server.url + "policy/index.html", "index.html, where a policy forbids WebAssembly")
        # The lesson page is laid out for a class's screens.
        b.set_viewport(1280, 770, b.ratio)
        cannot_start(b, server.url + "policy/lesson.html", "lesson.html, where a policy forbids WebAssembly")
        if name == "chromium":
            manifest(b, server, site_dir)
        b.driver.quit()
        if name == "chromium":
            # As in a browser too old for it.
            b = ChromiumPage()
            b.cdp("Page.addScriptToEvaluateOnNewDocument", source="delete globalThis.WebAssembly")
            for page in ("index.html", "lesson.html"):
                cannot_start(b, server.url + "site/" + page, f"{page}, with no WebAssembly at all")
            b.driver.quit()
    finally:
        server.stop()


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("chromium", "webkit"):
        sys.exit(__doc__)
    name, site_dir = sys.argv[1], os.path.abspath(sys.argv[2])
    if not os.path.exists(os.path.join(site_dir, "index.html")):
        sys.exit(f"no site in {site_dir}: build it first with scripts/web.sh --build-only")
    run_test("quelmora-page-", f"all page checks passed in {name}", lambda work: run(name, site_dir, work))


if __name__ == "__main__":
    main()
