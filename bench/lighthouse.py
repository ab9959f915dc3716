#!/usr/bin/python3
"""Lighthouse's performance figures for both pages, beside the recorded ones.

    bench/lighthouse.py [--gzip] [--page PAGE] [--preset PRESET] [SITE] [RUNS]
                                         (default build-web/site, 5 runs)

Runs Lighthouse (from tests/web's node_modules, as its lockfile pins it) in
Debian's Chromium on index.html and lesson.html (or PAGE), with its mobile
and its desktop preset (or PRESET), RUNS times each, against SITE served
from 127.0.0.1 as scripts/web.sh serves it, or with --gzip as most web
servers send it: compressed where the browser takes it. Prints for
each page and preset the median and the spread (lowest–highest) of the
performance score, first and largest contentful paint, speed index and total
blocking time, beside the medians that bench/README.md records (the table
after its line "<!-- bench/lighthouse.py reads the table below -->"); the
bytes the page fetched before it was first shown (its first contentful
paint) and before it could be used (every request that ended before its
first frame with its program running, the performance mark
"quelmora-first-frame"), as they came over the wire; and the largest layout
shift.

Timings depend on the machine and how busy it is: run it on a quiet one and
compare runs made on the same machine. Nothing here fails on a figure.
"""

import argparse
import functools
import gzip
import http.server
import io
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))
import processes  # noqa: E402

CHECKERS = os.path.join(HERE, "..", "tests", "web")
README = os.path.join(HERE, "README.md")
MARKER = "<!-- bench/lighthouse.py reads the table below -->"
PAGES = ("index.html", "lesson.html")
PRESETS = ("mobile", "desktop")
# Lighthouse's audit, its name here, and how it is shown.
FIGURES = [("score", "performance", "{:.0f}"),
           ("first-contentful-paint", "first contentful paint", "{:.2f} s"),
           ("largest-contentful-paint", "largest contentful paint", "{:.2f} s"),
           ("speed-index", "speed index", "{:.2f} s"),
           ("total-blocking-time", "total blocking time", "{:.0f} ms")]
# What a web server compresses; pictures and faces are compressed already.
PACKED = {".html", ".css", ".js", ".webmanifest", ".wasm", ".json", ".svg"}


class Server:
    """SITE on a free port of 127.0.0.1, gzip-compressed as a web server
    sends it, from a thread of ours."""

    def __init__(self, root, packed):
        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

            def log_message(self, *args):
                pass

            def send_head(self):
                path = self.translate_path(self.path)
                if os.path.isdir(path):
                    path = os.path.join(path, "index.html")
                if (not packed or os.path.splitext(path)[1] not in PACKED or not os.path.isfile(path)
                        or "gzip" not in self.headers.get("Accept-Encoding", "")):
                    return super().send_head()
                with open(path, "rb") as f:
                    body = gzip.compress(f.read(), 9)
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", "gzip")
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Cache-Control", "no-cache")
                self.end_headers()
                return io.BytesIO(body)

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=root))
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def lighthouse(url, preset, work):
    report = os.path.join(work, "report.json")
    command = [os.environ.get("QUELMORA_NODE", "node"),
               os.path.join(CHECKERS, "node_modules", "lighthouse", "cli", "index.js"), url,
               "--quiet", "--only-categories=performance", "--output=json", f"--output-path={report}",
               "--chrome-flags=--headless=new --no-sandbox --disable-gpu --disable-dev-shm-usage"]
    if preset == "desktop":
        command.append("--preset=desktop")
    subprocess.run(command, env=dict(os.environ, CHROME_PATH="/usr/bin/chromium", TMPDIR=work),
                   check=True, timeout=300, preexec_fn=processes.ending_with_us)
    with open(report, encoding="utf-8") as f:
        result = json.load(f)
    os.remove(report)
    if result.get("runtimeError"):
        raise RuntimeError(f"Lighthouse: {result['runtimeError']}")
    audits = result["audits"]
    figures = {"score": result["categories"]["performance"]["score"] * 100}
    for audit, _, _ in FIGURES[1:]:
        value = audits[audit]["numericValue"]
        figures[audit] = value if audit == "total-blocking-time" else value / 1000
    figures["bytes"] = bytes_before(audits, first_frame(audits))
    figures["shown"] = bytes_before(audits, audits["metrics"]["details"]["items"][0]["observedFirstContentfulPaint"])
    figures["shift"] = audits["cumulative-layout-shift"]["numericValue"]
    return figures


def first_frame(audits):
    """When the page's first frame with its program running came, from the
    navigation's start; None where it set no mark."""
    marks = [m for m in audits["user-timings"].get("details", {}).get("items", [])
             if m.get("name") == "quelmora-first-frame"]
    return marks[0]["startTime"] if marks else None


def bytes_before(audits, when):
    """What the page fetched before `when` (from the navigation's start):
    the requests that ended by then."""
    if when is None:
        return None
    requests = audits["network-requests"]["details"]["items"]
    start = min(r["networkRequestTime"] for r in requests)
    return sum(r.get("transferSize", 0) for r in requests if r["networkEndTime"] <= start + when)


def recorded():
    """The medians bench/README.md records, by page, preset and server."""
    with open(README, encoding="utf-8") as f:
        text = f.read()
    if MARKER not in text:
        return {}
    rows = {}
    for line in text.split(MARKER, 1)[1].lstrip().splitlines():
        if not line.startswith("|"):
            break
        cells = [c.strip() for c in line.strip("|").split("|")]
        key = tuple(cells[0].split(", ")) if ", " in cells[0] else None
        if key and len(cells) > len(FIGURES):
            rows[key] = [re.match(r"[0-9.]+", c).group(0) if re.match(r"[0-9.]+", c) else "?"
                         for c in cells[1:len(FIGURES) + 1]]
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--gzip", action="store_true", help="serve the files gzip-compressed")
    parser.add_argument("--page", choices=PAGES, action="append", help="only this page (may be repeated)")
    parser.add_argument("--preset", choices=PRESETS, action="append", help="only this preset")
    parser.add_argument("site", nargs="?", default="build-web/site")
    parser.add_argument("runs", nargs="?", type=int, default=5)
    args = parser.parse_args()
    site, runs = os.path.abspath(args.site), args.runs
    served = "gzip" if args.gzip else "plain"
    if not os.path.exists(os.path.join(site, "lesson.html")):
        sys.exit(f"no site in {site}: build it first with scripts/web.sh --build-only")
    if not os.path.isdir(os.path.join(CHECKERS, "node_modules", "lighthouse")):
        sys.exit(f"Lighthouse is not installed: npm ci in {os.path.abspath(CHECKERS)} (scripts/test.sh does)")
    processes.become_subreaper()
    work = tempfile.mkdtemp(prefix="quelmora-lighthouse-")
    processes.temporary_files_in(work)
    server = Server(site, args.gzip)
    before = recorded()
    try:
        for page in args.page or PAGES:
            for preset in args.preset or PRESETS:
                results = []
                for _ in range(runs):
                    results.append(lighthouse(server.url + page, preset, work))
                print(f"{page}, {preset}, {served} ({runs} runs): median (lowest–highest), recorded median")
                for n, (audit, name, shown) in enumerate(FIGURES):
                    values = sorted(r[audit] for r in results)
                    was = before.get((page, preset, served))
                    noted = shown.format(float(was[n])) if was and was[n] != "?" else "?"
                    print(f"  {name:26} {shown.format(statistics.median(values)):>9}"
                          f" ({shown.format(values[0])}–{shown.format(values[-1])})   recorded {noted}")
                for key, name in (("shown", "fetched before it is shown"), ("bytes", "fetched before use")):
                    fetched = [r[key] for r in results if r[key] is not None]
                    if fetched:
                        print(f"  {name:26} {statistics.median(fetched) / 1024:7.1f} KiB")
                print(f"  {'layout shift':26} {max(r['shift'] for r in results):9.3f} (the most)", flush=True)
    finally:
        server.stop()
        processes.end_all()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
