#!/usr/bin/python3
"""The web's own checkers against the built site.

    checkers.py lighthouse-mobile|lighthouse-desktop|axe-chromium|axe-webkit SITE CHECKERS

CHECKERS is the folder whose node_modules holds them, as its lockfile pins
them (scripts/test.sh installs them). Lighthouse runs in Debian's Chromium
with its mobile or desktop preset and must give 100 in accessibility, best
practices and SEO, find no layout shift at all, nothing on the console and
no request to any other host; axe-core, injected into the page, must find no
violation, at start and after a few clicks. Nothing that depends on the
machine's speed is checked: the performance score and the paint times are
printed, and measured in bench/lighthouse.py. Serves SITE from a server of
its own; every process it starts is ended by its id, also on failure.
"""

import json
import os
import subprocess
import sys
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import processes  # noqa: E402

from web_test import Chromium, WebKit, check, run_test  # noqa: E402

FULL_MARKS = ("accessibility", "best-practices", "seo")


# Each page, and what is done on it before axe-core looks again: the
# window's buttons, and on the lesson page each mode, the table and
# なかま分け.
PAGES = {
    "": [("after clicks", "for (const n of [1, 1, 5, 2]) document.getElementById('Command' + n).click();")],
    "lesson.html": [
        ("with 対応する点 at 180°", "document.getElementById('Correspondence').click();"
                                  "for (let i = 0; i < 30; ++i) document.getElementById('Command1').click();"),
        ("in 線対称", "document.querySelector('input[value=line]').click();"),
        ("in 作図, checked", "document.querySelector('input[value=construction]').click();"
                            "document.getElementById('Check').click();"),
        ("in 中心をさがそう, a corner picked and checked",
         "document.querySelector('input[value=findcentre]').click();"
         "for (const c of [0, 3, 1, 4, 2]) Module._lesson_find_centre_pick(c);"
         "document.getElementById('CentreCheck').click();"),
        ("in 自分の図形, drawn and examined",
         "document.querySelector('input[value=myfigure]').click();"
         "const c = document.getElementById('Picture1'), r = c.getBoundingClientRect();"
         "for (const [x, y] of [[0, 0], [4, 0], [4, 3], [0, 0], [0, 0]])"
         "    c.dispatchEvent(new PointerEvent('pointerdown', { button: 0, pointerId: 1, bubbles: true,"
         "        clientX: r.left + Module._lesson_grid_x(x) * r.width / c.width,"
         "        clientY: r.top + Module._lesson_grid_y(y) * r.height / c.height }));"
         "document.getElementById('OwnCheck').click();"),
        ("with the table open and checked", "document.getElementById('OpenTable').click();"
                                            "document.getElementById('CheckTable').click();"
                                            "document.getElementById('ShowAnswers').click();"),
        ("with the question of けす", "document.getElementById('ClearTable').click();"),
        ("with なかま分け open, sorted and checked",
         "document.getElementById('KeepTable').click(); document.getElementById('CloseTable').click();"
         "document.getElementById('OpenSorting').click();"
         "for (const [n, area] of [[2, 2], [8, 0], [7, 2]]) {"
         "  document.querySelectorAll('#Sorting .cards .card')[n].click();"
         "  document.querySelector('#Sorting .target[data-area=\"' + area + '\"]').click(); }"
         "document.getElementById('CheckSorting').click(); document.getElementById('ShowSortingAnswers').click();"
         "document.querySelector('#Sorting .cards .card').click();"),
        ("with the question of なかま分け's けす", "document.getElementById('ClearSorting').click();"),
        ("with the link's dialog, copied",
         "document.getElementById('KeepSorting').click(); document.getElementById('CloseSorting').click();"
         "document.getElementById('OpenLink').click(); document.getElementById('CopyLink').click();"),
        ("with the link's QR code", "document.getElementById('ShowQr').click();"),
    ],
}


def lighthouse(preset, site, checkers, work):
    for page in PAGES:
        lighthouse_page(preset, site.url + page, page or "index.html", checkers, work)


def lighthouse_page(preset, url, page, checkers, work):
    report = os.path.join(work, "report.json")
    preset = f"{page}, {preset}"
    command = [os.environ.get("QUELMORA_NODE", "node"), os.path.join(checkers, "node_modules", "lighthouse", "cli", "index.js"), url,
               "--quiet", "--output=json", f"--output-path={report}",
               "--chrome-flags=--headless=new --no-sandbox --disable-gpu --disable-dev-shm-usage"]
    if preset.endswith("desktop"):
        command.append("--preset=desktop")
    subprocess.run(command, env=dict(os.environ, CHROME_PATH="/usr/bin/chromium", TMPDIR=work),
                   check=True, timeout=300, preexec_fn=processes.ending_with_us)
    with open(report, encoding="utf-8") as f:
        result = json.load(f)
    check(not result.get("runtimeError"), f"Lighthouse ran ({result.get('runtimeError')})")
    scores = {name: round(category["score"] * 100) for name, category in result["categories"].items()}
    print(f"# {preset}: {scores}", flush=True)
    for name, category in result["categories"].items():
        lost = [f"{ref['id']} ({result['audits'][ref['id']]['score']})" for ref in category["auditRefs"]
                if ref["weight"] > 0 and result["audits"][ref["id"]]["score"] not in (None, 1)]
        if lost:
            print(f"# {name} loses on: {', '.join(lost)}", flush=True)
    audits = result["audits"]
    timings = ", ".join(f"{name} {audits[name]['numericValue'] / 1000:.2f} s"
                        for name in ("first-contentful-paint", "largest-contentful-paint"))
    print(f"# {preset}: performance {scores['performance']}, {timings}: on this machine, as busy as it is "
          "(not checked; bench/lighthouse.py measures them)", flush=True)
    for name in FULL_MARKS:
        check(scores[name] == 100, f"{preset}: {name} {scores[name]}, of 100")
    shift = audits["cumulative-layout-shift"]["numericValue"]
    check(shift == 0, f"{preset}: cumulative layout shift {shift}")
    said = [item.get("description", "") for item in audits["errors-in-console"].get("details", {}).get("items", [])]
    check(audits["errors-in-console"]["score"] == 1 and not said, f"{preset}: nothing on the console ({said})")
    host = urllib.parse.urlsplit(url).netloc
    elsewhere = sorted({item["url"] for item in audits["network-requests"]["details"]["items"]
                        if urllib.parse.urlsplit(item["url"]).scheme in ("http", "https", "ws", "wss")
                        and urllib.parse.urlsplit(item["url"]).netloc != host})
    check(not elsewhere, f"{preset}: no request to another host ({', '.join(elsewhere)})")


def axe(browser, site, checkers, work):
    with open(os.path.join(checkers, "node_modules", "axe-core", "axe.min.js"), encoding="utf-8") as f:
        source = f.read()
    b = Chromium() if browser == "chromium" else WebKit(work)
    try:
        if browser == "webkit":
            b.set_viewport(448, 440, 1)
        for page, steps in PAGES.items():
            b.load(site.url + page)
            for when, script in [("at start", "")] + steps:
                if script:
                    b.js(script)
                b.js(source)
                found = b.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1];"
                    "axe.run(document).then(r => done(r.violations.map(v => v.id + ': '"
                    " + v.nodes.map(n => n.target.join(' ')).join(', '))), e => done(['error: ' + e]));")
                check(found == [], f"{b.name}, {page or 'index.html'} {when}: axe-core finds no violation ({found})")
    finally:
        b.driver.quit()


def main():
    kinds = ("lighthouse-mobile", "lighthouse-desktop", "axe-chromium", "axe-webkit")
    if len(sys.argv) != 4 or sys.argv[1] not in kinds:
        sys.exit(__doc__)
    kind, site_dir, checkers = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    if not os.path.exists(os.path.join(site_dir, "index.html")):
        sys.exit(f"no site in {site_dir}: build it first with scripts/web.sh --build-only")
    if not os.path.isdir(os.path.join(checkers, "node_modules")):
        sys.exit(f"the checkers are not installed: npm ci in {checkers} (scripts/test.sh does)")
    tool, which = kind.split("-")
    check_with = lighthouse if tool == "lighthouse" else axe
    run_test("quelmora-checkers-", f"{kind}: all checks passed",
             lambda site, work: check_with(which, site, checkers, work), site_dir)


if __name__ == "__main__":
    main()
