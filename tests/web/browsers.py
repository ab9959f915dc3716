"""The browsers the web edition is tested and measured in, started through
Debian's WebDriver client. Every process they start ends with the caller's
own (tests/processes.py)."""

import os
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common import service as _service
from selenium.webdriver.common import utils as _utils

from checking import Failed, wait_for

# The client reaches its driver at "localhost", which not every machine can
# look up (a fresh container may have no /etc/hosts); the drivers listen on
# the loopback address itself.
_service.Service.service_url = property(lambda self: f"http://127.0.0.1:{self.port}")
_service.Service.is_connectable = lambda self: _utils.is_connectable(self.port, "127.0.0.1")

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


def chromium(ratio=1, args=(), page_load="normal"):
    """Headless Chromium whose screen has `ratio` device pixels to a CSS
    pixel, as a real screen has: emulated through DevTools instead, Chromium
    lays a page out in CSS pixels and scales the result, which no device
    does. Its console can be read with driver.get_log("browser"). With
    page_load "none" the driver waits for no page to load."""
    options = webdriver.ChromeOptions()
    options.page_load_strategy = page_load
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    options.binary_location = "/usr/bin/chromium"
    # Over a pipe, chromedriver needs no name for the loopback address either.
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-first-run", "--force-color-profile=srgb", "--hide-scrollbars",
                "--remote-debugging-pipe",
                f"--force-device-scale-factor={ratio}", *args):
        options.add_argument(arg)
    return webdriver.Chrome(options=options, service=webdriver.chrome.service.Service("/usr/bin/chromedriver"))


# What MiniBrowser writes when WebKit gives up on a web process that died.
CRASHED = b"WebProcess CRASHED"


class WebKitGTK(webdriver.WebKitGTK):
    """MiniBrowser through WebKitWebDriver, whose web process may crash on a
    busy machine as a page loads: WebKit's own fault, not the page's. A
    navigation it crashes in (open(), or get()) is said on the output, and
    made once more in a browser started again, at the same size; a second
    crash, and anything else that goes wrong, fails as it would."""

    def __init__(self, page_load):
        self._page_load = page_load
        self._size = None
        self._start()

    def _start(self):
        # MiniBrowser's own output, where a crash is told, is passed on as it
        # comes and kept to be read.
        read, write = os.pipe()
        self._heard = bytearray()

        def pass_on(heard):
            with os.fdopen(read, "rb", buffering=0) as pipe:
                for chunk in iter(lambda: pipe.read(4096), b""):
                    heard += chunk
                    sys.stderr.buffer.write(chunk)
                    sys.stderr.flush()
        threading.Thread(target=pass_on, args=(self._heard,), daemon=True).start()
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        options.page_load_strategy = self._page_load
        try:
            webdriver.WebKitGTK.__init__(self, executable_path="/usr/bin/WebKitWebDriver", options=options,
                                         service_log_path=f"/dev/fd/{write}")
        finally:
            os.close(write)

    def said(self):
        """What MiniBrowser has written since it was last started."""
        return bytes(self._heard)

    def set_window_size(self, width, height, windowHandle="current"):
        self._size = (width, height)
        return super().set_window_size(width, height, windowHandle)

    def get(self, url):
        self.open(url)

    def open(self, url, started=None, what="the page has started"):
        """Navigates to url and waits until started() is true, if given."""
        for attempt in (1, 2):
            mark = len(self._heard)
            try:
                webdriver.WebKitGTK.get(self, url)
                if started:
                    wait_for(started, what)
                return
            except (WebDriverException, Failed):
                if attempt == 2 or not self._crashed_since(mark):
                    raise
            print(f"# WebKitGTK's web process crashed while {url} loaded (WebKit's own fault, on a busy "
                  "machine): the browser is started again, and this navigation made once more", flush=True)
            self._restart()

    def _crashed_since(self, mark):
        # MiniBrowser's word may come a moment after the driver's.
        deadline = time.monotonic() + 2
        while CRASHED not in self._heard[mark:]:
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
        return True

    def _restart(self):
        try:
            webdriver.WebKitGTK.quit(self)
        except WebDriverException:
            self.service.stop()
        self._start()
        if self._size:
            self.set_window_size(*self._size)


def webkit(work, scale=1, page_load="normal"):
    """WebKitGTK's MiniBrowser on an Xvfb of its own, with GDK_SCALE device
    pixels to a CSS pixel. Returns the driver (WebKitGTK). With page_load
    "none" the driver waits for no page to load."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0",
                             "1600x1200x24", "-nolisten", "tcp"], pass_fds=(write,),
                            stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(write)
    with os.fdopen(read) as f:
        display = f.readline().strip()
    if xvfb.poll() is not None or not display:
        raise RuntimeError("Xvfb did not start")
    home = tempfile.mkdtemp(dir=work)
    os.environ.update(DISPLAY=":" + display, GDK_SCALE=str(scale), HOME=home,
                      XDG_RUNTIME_DIR=home, XDG_CACHE_HOME=os.path.join(home, "cache"),
                      XDG_DATA_HOME=os.path.join(home, "data"))
    return WebKitGTK(page_load)
