#!/usr/bin/python3
"""The tests leave nothing in the temporary folder.

    tidy_test.py NODE MAKE_SW QT_TEST

With TMPDIR pointing at an empty folder of its own, this starts what the
tests start, as they start it: Chromium and WebKitGTK through the browser
tests' own harness, Workbox through the site's MAKE_SW (run by NODE), and
QT_TEST, a widget test, with the environment ctest gives every test. Each
must leave the folder empty, also where it fails.
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import processes  # noqa: E402
from checking import Failed, check  # noqa: E402


def browsers_in_harness(fail):
    """Run in a process of its own: the harness ends it."""
    from web_test import Chromium, WebKit, run_test

    def body(work):
        for b in (Chromium(), WebKit(work)):
            b.driver.get("about:blank")
            if fail:
                raise Failed("a check failed, as one may")
            b.driver.quit()
    run_test("quelmora-tidy-", "the browsers started and ended", body)


def left(tmp):
    found = []
    for root, folders, files in os.walk(tmp):
        found += [os.path.relpath(os.path.join(root, name), tmp) for name in folders + files]
    return sorted(found)


def main():
    if len(sys.argv) == 2 and sys.argv[1] in ("pass", "fail"):
        browsers_in_harness(sys.argv[1] == "fail")
        return
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    node, make_sw, qt_test = sys.argv[1:]
    processes.become_subreaper()
    outer = tempfile.mkdtemp(prefix="quelmora-tidy-")
    tmp = os.path.join(outer, "tmp")
    site = os.path.join(outer, "site")
    os.makedirs(tmp)
    os.makedirs(site)
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html><title>a site</title>\n")
    env = dict(os.environ, TMPDIR=tmp)
    runs = [
        ("the browser tests' harness, passing", [sys.executable, __file__, "pass"], 0),
        ("the browser tests' harness, failing", [sys.executable, __file__, "fail"], 1),
        ("the service worker's maker", [node, make_sw, site], 0),
        ("a widget test", [qt_test], 0),
    ]
    try:
        for what, command, status in runs:
            done = subprocess.run(command, env=dict(env, QT_QPA_PLATFORM="offscreen"), timeout=120,
                                  capture_output=True, text=True, preexec_fn=processes.ending_with_us)
            if done.returncode != status:
                raise Failed(f"{what} ended with {done.returncode}, not {status}:\n{done.stdout[-1000:]}{done.stderr[-1000:]}")
            found = left(tmp)
            check(found == [], f"{what} left nothing in the temporary folder ({', '.join(found)})")
    except Failed as failure:
        print(f"not ok - {failure}", flush=True)
        sys.exit(1)
    finally:
        processes.end_all()
        shutil.rmtree(outer, ignore_errors=True)
    print("nothing was left in the temporary folder")


if __name__ == "__main__":
    main()
