#!/usr/bin/python3
"""Lighthouse's checks (checkers.py) on small sites of their own.

    checkers_test.py CHECKERS

A site whose pages keep the browser busy for seconds before they show
anything passes: how fast a page is depends on the machine, and no timing
decides a test. A site whose page takes a script from another host fails,
naming it. CHECKERS is the folder whose node_modules holds Lighthouse.
"""

import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import processes  # noqa: E402
from checking import Failed, check  # noqa: E402

TEMPORARY = tempfile.gettempdir()
PAGE = """<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="description" content="Lighthouse のたしかめのためのページです。">
<title>たしかめ</title>
<link rel="icon" href="data:,">
{head}
</head>
<body>
<h1>たしかめ</h1>
<p>このページは、テストのためのページです。</p>
{body}
</body>
</html>
"""
# Three seconds of work before the first paint, ten times the budget of a
# fast page on any machine.
BUSY = "const until = performance.now() + 3000; while (performance.now() < until) {}\n"


def serve(root, host):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass
    server = http.server.ThreadingHTTPServer((host, 0), functools.partial(Quiet, directory=root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def site(work, name, head="", body=""):
    folder = os.path.join(work, name)
    os.makedirs(folder)
    for page in ("index.html", "lesson.html"):
        with open(os.path.join(folder, page), "w", encoding="utf-8") as f:
            f.write(PAGE.format(head=head, body=body))
    return folder


def checkers(folder, checkers_dir):
    # The checker keeps its temporary files in a folder of its own, which it
    # removes; not in ours, where the path of Chromium's socket would grow
    # too long for a socket.
    return subprocess.run([sys.executable, os.path.join(HERE, "checkers.py"), "lighthouse-mobile", folder,
                           checkers_dir], capture_output=True, text=True, timeout=900,
                          env=dict(os.environ, TMPDIR=TEMPORARY), preexec_fn=processes.ending_with_us)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    checkers_dir = os.path.abspath(sys.argv[1])
    processes.become_subreaper()
    work = tempfile.mkdtemp(prefix="quelmora-checkers-test-")
    processes.temporary_files_in(work)
    elsewhere = None
    try:
        slow = site(work, "slow", head='<script src="busy.js"></script>')
        with open(os.path.join(slow, "busy.js"), "w", encoding="utf-8") as f:
            f.write(BUSY)
        done = checkers(slow, checkers_dir)
        print(done.stdout, end="", flush=True)
        check(done.returncode == 0 and "performance" in done.stdout,
              f"pages slow on any machine pass, their performance printed, not checked ({done.stderr[-800:]})")

        scripts = os.path.join(work, "scripts")
        os.makedirs(scripts)
        with open(os.path.join(scripts, "nothing.js"), "w", encoding="utf-8") as f:
            f.write("// nothing\n")
        # Another name for the loopback address, as secure as the site's
        # own to Lighthouse, which Chromium looks up itself.
        elsewhere = serve(scripts, "127.0.0.1")
        other = f"http://elsewhere.localhost:{elsewhere.server_address[1]}/nothing.js"
        done = checkers(site(work, "elsewhere", body=f'<script src="{other}"></script>'), checkers_dir)
        print(done.stdout, end="", flush=True)
        check(done.returncode != 0 and f"no request to another host ({other})" in done.stdout,
              "a page that asks another host fails, naming the address")
    except Failed as failure:
        print(f"not ok - {failure}", flush=True)
        sys.exit(1)
    finally:
        if elsewhere:
            elsewhere.shutdown()
            elsewhere.server_close()
        processes.end_all()
        shutil.rmtree(work, ignore_errors=True)
    print("Lighthouse's checks decide on what the page does, never on how fast")


if __name__ == "__main__":
    main()
