"""The browsers the web edition is tested and measured in, started through
Debian's WebDriver client. Every process they start ends with the caller's
own (tests/processes.py)."""

import os
import subprocess
import tempfile

from selenium import webdriver
from selenium.webdriver.common import service as _service
from selenium.webdriver.common import utils as _utils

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


def webkit(work, scale=1, page_load="normal"):
    """WebKitGTK's MiniBrowser on an Xvfb of its own, with GDK_SCALE device
    pixels to a CSS pixel. Returns the driver. With page_load "none" the
    driver waits for no page to load."""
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
    options = webdriver.WebKitGTKOptions()
    options.binary_location = MINIBROWSER
    options.add_argument("--automation")
    options.page_load_strategy = page_load
    return webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
