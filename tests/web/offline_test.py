#!/usr/bin/python3
"""The web edition's offline copy on the web servers schools have.

    offline_test.py chromium|webkit SITE ZIP VERSION MAKE_SW...

Serves copies of SITE from a server of its own, which can date the files,
send Cache-Control, redirect, refuse the folder's address, lose a file or go
down, and drives a real browser through visits and new builds. Build N is
SITE with N marked in its index.html and its program, and its service worker
made anew by running MAKE_SW... with the folder's path. ZIP is the release's
zip of the site, of version VERSION. Each case has a browser of its own and
its own folder on the server. Every process it starts is ended by its id,
also on failure.
"""

import email.utils
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import processes  # noqa: E402
import checking  # noqa: E402
from checking import Failed, check  # noqa: E402

import browsers  # noqa: E402
from selenium.common.exceptions import WebDriverException  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

HOUR, DAY = 3600, 86400

# An update fetches the new worker and every changed file, on a machine that
# may be busy.
UPDATE_TIMEOUT = 90

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
         ".webmanifest": "application/manifest+json", ".png": "image/png", ".gif": "image/gif",
         ".woff2": "font/woff2"}


def wait_for(condition, what, timeout=30):
    """The condition's first true value. A page that is being replaced
    answers with an error: that is waited out too."""
    return checking.wait_for(condition, what, timeout, every=0.1, ignoring=(WebDriverException,))


class Copy:
    """A copy of the site in one folder of the server, and the server's ways
    with it. `root` may be replaced at any time: a new build put in place."""

    def __init__(self, root, cache_control="no-cache", redirect=None, folder_refused=False):
        self.root = root
        # Unless a case says otherwise, the browser's HTTP cache asks the
        # server each time: what works offline works from the offline copy.
        self.cache_control = cache_control
        # "to-file": the folder's address is sent on to index.html;
        # "to-folder": index.html is sent on to the folder's address.
        self.redirect = redirect
        self.folder_refused = folder_refused
        self.missing = set()
        self.down = False
        self.hold = None
        self.answered = []


class Server:
    """Copies at http://127.0.0.1:PORT/NAME/, from a thread of ours."""

    def __init__(self):
        copies = self.copies = {}

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def answer(self, copy, name, status, headers=(), body=b""):
                self.send_response(status)
                for header in headers:
                    self.send_header(*header)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                try:
                    self.wfile.write(body)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the browser no longer wanted it
                copy.answered.append((name, status))

            def do_GET(self):
                path, mark, query = self.path.partition("?")
                parts = path.split("/", 2)
                copy = copies.get(parts[1]) if len(parts) == 3 else None
                if copy is None:
                    self.send_error(404)
                    return
                if copy.down:
                    # As a server that is gone: the connection closes unanswered.
                    self.close_connection = True
                    return
                folder, name = f"/{parts[1]}/", parts[2]
                if name == "" and copy.redirect == "to-file":
                    return self.answer(copy, name, 302, [("Location", folder + "index.html" + mark + query)])
                if name == "index.html" and copy.redirect == "to-folder":
                    return self.answer(copy, name, 302, [("Location", folder + mark + query)])
                if name == "":
                    if copy.folder_refused:
                        return self.answer(copy, name, 403)
                    name = "index.html"
                if name == "sw.js" and copy.hold is not None:
                    copy.hold.wait(UPDATE_TIMEOUT)
                file = os.path.join(copy.root, name)
                if name in copy.missing or ".." in name or not os.path.isfile(file):
                    return self.answer(copy, name, 404)
                modified = int(os.path.getmtime(file))
                since = self.headers.get("If-Modified-Since")
                if since:
                    try:
                        if modified <= email.utils.parsedate_to_datetime(since).timestamp():
                            return self.answer(copy, name, 304)
                    except (TypeError, ValueError):
                        pass
                headers = [("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream")),
                           ("Last-Modified", email.utils.formatdate(modified, usegmt=True))]
                if copy.cache_control:
                    headers.append(("Cache-Control", copy.cache_control))
                with open(file, "rb") as f:
                    self.answer(copy, name, 200, headers, f.read())

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.base = f"http://127.0.0.1:{self.server.server_address[1]}"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def add(self, name, root, **ways):
        self.copies[name] = Copy(root, **ways)
        return self.copies[name], f"{self.base}/{name}/"

    def stop(self):
        for copy in self.copies.values():
            if copy.hold is not None:
                copy.hold.set()
        self.server.shutdown()
        self.server.server_close()


class Builds:
    """The site's builds: build N is SITE with N marked in its page and its
    program, and a service worker of its own."""

    def __init__(self, site, make_sw, work):
        self.site, self.make_sw, self.work = site, make_sw, work
        self.made = {}

    def __getitem__(self, n):
        if n not in self.made:
            folder = os.path.join(self.work, f"build-{n}")
            shutil.copytree(self.site, folder)
            os.remove(os.path.join(folder, "sw.js"))
            with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
                page = f.read()
            with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
                f.write(page.replace("<head>", f'<head>\n<meta name="test-build" content="{n}">', 1))
            with open(os.path.join(folder, "quelmora.js"), "a", encoding="utf-8") as f:
                f.write(f'\ndocument.documentElement.dataset.testBuild = "{n}";\n')
            subprocess.run([*self.make_sw, folder], check=True, stdout=subprocess.DEVNULL, timeout=120)
            self.made[n] = folder
        return self.made[n]

    def copy(self, n, age=0):
        """A copy of build N whose files were last changed `age` seconds ago.
        A server answers "not modified" to a file no newer than the one a
        browser has, so each new build is given a later date."""
        folder = tempfile.mkdtemp(dir=self.work)
        shutil.copytree(self[n], folder, dirs_exist_ok=True)
        when = time.time() - age
        for root, _, files in os.walk(folder):
            for name in files:
                os.utime(os.path.join(root, name), (when, when))
        return folder


class Browser:
    def __init__(self, name, work):
        self.chromium = name == "chromium"
        self.driver = browsers.chromium() if self.chromium else browsers.webkit(work)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def js_async(self, body, *args):
        """What the body of an async function returns."""
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            f"(async () => {{ {body} }})().then(done, e => done('error: ' + e));", *args)

    def shown(self):
        """The build the page shows once it has started: the marks in its
        page and its program ('' for SITE itself); None before."""
        return self.js("""
            if (document.getElementById('Label2')?.textContent !== '0°'
                    || typeof Module !== 'object' || Module.calledRun !== true
                    || document.fonts.status !== 'loaded')
                return null;
            const mark = document.querySelector('meta[name=test-build]');
            return [mark ? mark.content : '', document.documentElement.dataset.testBuild || ''];""")

    def opens(self, url, build, what, timeout=30):
        """A visit to `url` ends, by itself, with `build` started and working."""
        self.driver.get(url)
        want = [str(build), str(build)]
        build = build or "SITE"
        seen = []

        def showing():
            seen[:] = [self.shown()]
            return seen[0] == want
        try:
            wait_for(showing, f"{what}: build {build} starts", timeout)
        except Failed:
            raise Failed(f"{what}: build {build} does not start (the page shows {seen[0]})")
        self.js("document.getElementById('Command1').click()")
        check(self.js("return document.getElementById('Label2').textContent") == "6°",
              f"{what}: build {build} starts and works")

    def controlled(self, what):
        wait_for(lambda: self.js("return navigator.serviceWorker.controller !== null"),
                 f"{what}: a service worker controls the page", UPDATE_TIMEOUT)
        print(f"ok - {what}: the offline copy is kept", flush=True)

    def console(self):
        """What the pages wrote to the console that Chromium's driver keeps,
        warnings and errors; WebKit's driver keeps none."""
        return self.driver.get_log("browser") if self.chromium else []

    def caches(self):
        """Every cache the browser keeps for the server, with its number of entries."""
        return self.js_async("const names = await caches.keys();"
                             "return Promise.all(names.map(async n => [n, (await (await caches.open(n)).keys()).length]));")

    def quit(self):
        self.driver.quit()


def fresh_files_over_old_ones(b, server, builds, age, cache_control):
    """Whatever the files' dates and the server's cache headers, the new
    build is fetched, not the old one from the browser's HTTP cache."""
    copy, url = server.add("c", builds.copy(1, age), cache_control=cache_control)
    b.opens(url, 1, "a first visit")
    b.controlled("a first visit")
    copy.root = builds.copy(2)
    b.opens(url, 2, "the first visit after a new build was put in place", UPDATE_TIMEOUT)
    kept, files = b.caches(), len(contents(copy.root)) - 1
    check(len(kept) == 1 and kept[0][1] == files,
          f"one cache is left, with the new build's {files} files besides sw.js ({kept})")
    copy.down = True
    b.opens(url, 2, "with the server gone, the new build")


def redirected(b, server, builds, redirect, address):
    copy, url = server.add("q", builds[1], redirect=redirect)
    b.opens(url + address, 1, f"{redirect}: a first visit to {address or 'the folder'}")
    b.controlled(redirect)
    b.opens(url + address, 1, f"{redirect}: the next visit, online")
    copy.down = True
    b.opens(url + address, 1, f"{redirect}: with the server gone")


def two_copies(b, server, builds):
    copy_a, url_a = server.add("a", builds[1])
    copy_b, url_b = server.add("b", builds[2])
    b.opens(url_a, 1, "the copy at /a/")
    b.controlled("/a/")
    b.opens(url_b, 2, "the copy at /b/")
    b.controlled("/b/")
    copy_a.down = copy_b.down = True
    b.opens(url_a, 1, "with the server gone, after a visit to /b/, the copy at /a/")
    b.opens(url_b, 2, "with the server gone, the copy at /b/")


def folder_refused(b, server, builds):
    copy, url = server.add("f", builds[1], folder_refused=True)
    b.opens(url + "index.html", 1, "a server that answers the folder's address with 403")
    b.controlled("the folder's address refused")
    copy.down = True
    b.opens(url + "index.html", 1, "the folder's address refused, with the server gone")


def lost_file(b, server, builds):
    """A file answered 404 while a new build is being put in place."""
    copy, url = server.add("n", builds.copy(1, HOUR))
    b.opens(url, 1, "a first visit")
    b.controlled("a first visit")
    copy.root, copy.missing = builds.copy(2), {"quelmora.js"}
    b.driver.get(url)
    wait_for(lambda: ("quelmora.js", 404) in copy.answered, "the update asked for the missing file")
    wait_for(lambda: b.js_async("return navigator.serviceWorker.getRegistration()"
                                ".then(r => r.installing === null)"),
             "the update has failed", UPDATE_TIMEOUT)
    check(b.shown() == ["1", "1"], "during a failed update the old build stays")
    kept = b.caches()
    check(kept and all(entries > 0 for _, entries in kept), f"no cache is left empty ({kept})")
    copy.down = True
    b.opens(url, 1, "during a failed update, with the server gone, the old build")
    copy.down, copy.missing = False, set()
    b.opens(url, 2, "with the file back, the first visit", UPDATE_TIMEOUT)


def when_the_new_build_shows(b, server, builds):
    """The first visit after the folder changed shows the new build once it
    is ready: the page reloads itself unless the pupil has touched it, and
    then the new build shows at the next visit."""
    copy, url = server.add("u", builds.copy(1, 2 * HOUR))
    b.opens(url, 1, "a first visit")
    b.controlled("a first visit")
    copy.root = builds.copy(2, HOUR)
    b.opens(url, 2, "the first visit after a new build, untouched", UPDATE_TIMEOUT)

    copy.root, copy.hold = builds.copy(3), threading.Event()
    b.opens(url, 2, "a visit while build 3 is being put in place")
    b.js("window.kept = true; window.left = false;"
         "addEventListener('beforeunload', () => { window.left = true; });"
         "navigator.serviceWorker.addEventListener('controllerchange', () => { window.changed = true; });")
    b.driver.find_element(By.ID, "Picture1").click()
    copy.hold.set()
    # Or the page was replaced.
    wait_for(lambda: b.js("return window.changed === true || window.kept !== true"),
             "build 3 has taken over", UPDATE_TIMEOUT)
    check(b.js("return window.kept === true && !window.left"
                " && document.getElementById('Label2').textContent === '6°'"),
          "a page the pupil has touched is left as it is")
    b.driver.get(url)
    shown = wait_for(b.shown, "the next visit has started")
    check(shown == ["3", "3"], f"the next visit shows build 3 at once ({shown})")


def contents(top):
    """Every file below `top`, by its path there."""
    found = {}
    for root, _, names in os.walk(top):
        for name in names:
            with open(os.path.join(root, name), "rb") as f:
                found[os.path.relpath(os.path.join(root, name), top)] = f.read()
    return found


def release_zip(b, server, site, zip_path, version, work):
    folder = f"quelmora-web-{version}"
    with zipfile.ZipFile(zip_path) as z:
        check(all(n.startswith(folder + "/") for n in z.namelist()), f"the zip holds one folder, {folder}")
        z.extractall(os.path.join(work, "unzipped"))
    unzipped = os.path.join(work, "unzipped", folder)
    check(contents(unzipped) == contents(site), "it is the built site, file for file")
    copy, url = server.add("z", unzipped)
    b.opens(url, "", "the unzipped folder, served")
    check(b.js("return document.querySelector('meta[name=version]').content") == version,
          f"the page says it is version {version}")
    manifest = b.js_async("return fetch('manifest.webmanifest').then(r => r.json())")
    check(manifest.get("version") == version, f"so does the manifest ({manifest.get('version')})")
    b.controlled("the unzipped folder")
    copy.down = True
    b.opens(url, "", "the unzipped folder, with the server gone")


def main():
    if len(sys.argv) < 6 or sys.argv[1] not in ("chromium", "webkit"):
        sys.exit(__doc__)
    browser, site, zip_path, version = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3], sys.argv[4]
    make_sw = sys.argv[5:]
    processes.become_subreaper()
    work = tempfile.mkdtemp(prefix="quelmora-offline-")
    processes.temporary_files_in(work)
    builds = Builds(site, make_sw, work)
    cases = [
        ("files dated 30 days back", lambda b, s: fresh_files_over_old_ones(b, s, builds, 30 * DAY, None)),
        ("Cache-Control: max-age", lambda b, s: fresh_files_over_old_ones(b, s, builds, HOUR, "max-age=86400")),
        ("the folder sent on to index.html", lambda b, s: redirected(b, s, builds, "to-file", "")),
        ("index.html sent on to the folder", lambda b, s: redirected(b, s, builds, "to-folder", "index.html")),
        ("two copies on one server", lambda b, s: two_copies(b, s, builds)),
        ("the folder's address refused", lambda b, s: folder_refused(b, s, builds)),
        ("a file lost during an update", lambda b, s: lost_file(b, s, builds)),
        ("when a new build shows", lambda b, s: when_the_new_build_shows(b, s, builds)),
        ("the release's zip", lambda b, s: release_zip(b, s, site, zip_path, version, work)),
    ]
    failed = []
    try:
        for name, case in cases:
            print(f"# {name}", flush=True)
            server, b = Server(), None
            try:
                b = Browser(browser, work)
                case(b, server)
                said = b.console()
                check(said == [], f"{name}: no warning or error on the console ({said})")
            except Failed as failure:
                print(f"not ok - {failure}", flush=True)
                failed.append(name)
            except Exception:
                traceback.print_exc()
                print(f"not ok - {name}: the case broke off", flush=True)
                failed.append(name)
            finally:
                if b is not None:
                    try:
                        b.quit()
                    except WebDriverException:
                        pass
                server.stop()
    finally:
        processes.end_all()
        shutil.rmtree(work, ignore_errors=True)
    print(f"{len(cases) - len(failed)} passed, {len(failed)} failed")
    if failed:
        print("failed: " + "; ".join(failed))
        sys.exit(1)


if __name__ == "__main__":
    main()
