#!/usr/bin/python3
"""What the browser tests do when WebKitGTK's web process crashes as a page
loads, which on a busy machine it may: WebKit's fault, not the page's.

    webkit_crash_test.py

The web processes of a WebKitGTK driven as the tests drive it are killed as a
page's answer comes, until MiniBrowser says it gave up on them. The page
opens all the same, in the browser started again, and the test's output
says so; a page that does not start fails still, crash or not; and a second
crash at the same navigation fails. Every process it starts is ended by its
id, also on failure.
"""

import contextlib
import http.server
import io
import os
import signal
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import processes  # noqa: E402
from checking import Failed, check  # noqa: E402

import browsers  # noqa: E402
from web_test import WebKit, run_test  # noqa: E402
from selenium.common.exceptions import WebDriverException  # noqa: E402

PAGE = b"<!DOCTYPE html><html lang='ja'><title>%s</title><p>%s</p></html>"


class Server:
    """Pages at /NAME, each answered a second after it is asked; the web
    processes are killed from the moment a page is asked while `crashes`
    is above 0, until MiniBrowser says it gave up on them."""

    def __init__(self):
        self.crashes = 0
        self.driver = None
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                if outer.crashes > 0:
                    outer.crashes -= 1
                    threading.Thread(target=outer.crash, daemon=True).start()
                time.sleep(1)
                name = self.path.strip("/").encode()
                body = PAGE % (name, name)
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                try:
                    self.wfile.write(body)
                except OSError:
                    pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def crash(self):
        mark = len(self.driver.said())
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if browsers.CRASHED in self.driver.said()[mark:]:
                return
            for pid in processes.descendants():
                try:
                    with open(f"/proc/{pid}/cmdline", "rb") as f:
                        web = b"WebKitWebProcess" in f.read()
                    if web:
                        os.kill(pid, signal.SIGSEGV)
                except OSError:
                    pass
            time.sleep(0.02)

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def opened(b, server, name, crashes, started=None):
    """What b.load() of the page NAME said, and what it raised, with its web
    processes crashed `crashes` times."""
    server.crashes = crashes
    said = io.StringIO()
    raised = None
    with contextlib.redirect_stdout(said):
        try:
            b.load(server.url + name, started or f"return document.title === '{name}'")
        except (Failed, WebDriverException) as e:
            raised = e
    sys.stdout.write(said.getvalue())
    server.crashes = 0
    return said.getvalue(), raised


def body(work):
    server = Server()
    try:
        b = WebKit(work)
        server.driver = b.driver
        b.set_viewport(640, 480, 1)
        said, raised = opened(b, server, "first", 1)
        check(raised is None and "web process crashed" in said and b.js("return document.title") == "first",
              f"a page whose web process crashed as it loaded opens in the browser started again, "
              f"and the output says so ({said.strip()}, {raised})")
        check(b.viewport()[:2] == [640, 480], f"at the size it had ({b.viewport()})")
        said, raised = opened(b, server, "second", 0)
        check(raised is None and "crashed" not in said, "the next page opens as usual")
        said, raised = opened(b, server, "third", 1, started="return window.started === true")
        check(isinstance(raised, Failed) and "web process crashed" in said,
              f"a page that does not start fails, though its web process crashed first ({raised})")
        said, raised = opened(b, server, "fourth", 2)
        check(raised is not None and said.count("web process crashed") == 1,
              f"a second crash at the same navigation fails ({said.strip()}, {raised})")
        try:
            b.driver.quit()
        except WebDriverException:
            pass
    finally:
        server.stop()


if __name__ == "__main__":
    run_test("quelmora-crash-", "a crash of WebKitGTK's web process is told, and the navigation made once more",
             body)
