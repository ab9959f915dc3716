#!/usr/bin/python3
"""The README's pictures of the printed sheets, printed to PDF by headless
Chromium as its print dialog would, the pages rendered by poppler.

    docs/print-sheets.py [SITE]        (default build-web/site)

Writes docs/print-shown.png (いまの図: 点対称, 平行四辺形 at 90° with 対応する点),
docs/print-tasks.png (作図のプリント's first page), docs/print-answers.png (its
答え), docs/print-table.png (しらべようの表 as filled, its first page) and
docs/print-cards.png (なかま分けのカード, the first page) and docs/print-own.png
(いまの図 of 自分の図形, a house examined). Needs poppler-utils.
"""

import base64
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import processes  # noqa: E402
from web_test import Chromium, Site, wait_for  # noqa: E402

# Enough to read in the README, small in the repository.
DPI = 60


def sheet(b, work, choice, page, name, way=None):
    b.js("window.print = function () {};"
         "document.getElementById('OpenPrint').click();"
         "document.querySelector('input[name=print][value=' + arguments[0] + ']').click();"
         "if (arguments[1]) document.querySelector('input[name=print-table][value=' + arguments[1] + ']').click();"
         "document.getElementById('PrintGo').click();", choice, way)
    wait_for(lambda: b.js("return document.getElementById('Print') !== null"), "the sheets are made")
    pdf = os.path.join(work, "sheet.pdf")
    with open(pdf, "wb") as f:
        f.write(base64.b64decode(b.cdp("Page.printToPDF", preferCSSPageSize=True, printBackground=True)["data"]))
    subprocess.run(["pdftoppm", "-r", str(DPI), "-png", "-singlefile", "-f", str(page), "-l", str(page), pdf,
                    os.path.join(HERE, name)], check=True)
    print(os.path.join(HERE, name + ".png"))


def main():
    site_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web/site")
    processes.become_subreaper()
    work = tempfile.mkdtemp(prefix="quelmora-sheets-")
    processes.temporary_files_in(work)
    site = Site(site_dir)
    try:
        b = Chromium()
        b.set_viewport(1366, 768, 1)
        b.driver.get(site.url + "lesson.html")
        wait_for(lambda: b.js("return document.fonts.status === 'loaded' && typeof Module !== 'undefined'"
                              " && Module.calledRun"), "the page has started")
        b.js("localStorage.setItem('quelmora.lesson.table', JSON.stringify({ version: 1, answers: {"
             " 'はじめの図形': { line: '×', axes: '0', point: '○' }, '正三角形': { line: '○', axes: '3', point: '×' },"
             " '正方形': { line: '○', axes: '4', point: '○' } } }));")
        b.js("const s = document.getElementById('Figure');"
             "s.value = [...s.options].find(o => o.textContent === '平行四辺形').value;"
             "s.dispatchEvent(new Event('change'));"
             "document.getElementById('Correspondence').click();"
             "for (let i = 0; i < 15; ++i) document.getElementById('Command1').click();")
        wait_for(lambda: b.js("return document.getElementById('Label2').textContent") == "90°", "90°")
        sheet(b, work, "shown", 1, "print-shown")
        sheet(b, work, "tasks", 1, "print-tasks")
        sheet(b, work, "tasks", 3, "print-answers")
        sheet(b, work, "table", 1, "print-table", "filled")
        sheet(b, work, "cards", 1, "print-cards")
        # A house of the pupil's own, examined: one axis, no centre.
        b.js("document.querySelector('input[value=myfigure]').click();"
             "const c = document.getElementById('Picture1'), r = c.getBoundingClientRect();"
             "for (const [gx, gy] of [[-3, -3], [3, -3], [3, 1], [0, 4], [-3, 1], [-3, -3]])"
             "    c.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true, button: 0, pointerId: 1,"
             "        clientX: r.left + Module._lesson_grid_x(gx) * r.width / c.width,"
             "        clientY: r.top + Module._lesson_grid_y(gy) * r.height / c.height }));"
             "document.getElementById('OwnCheck').click();")
        wait_for(lambda: b.js("return document.getElementById('OwnResult').textContent") != "", "しらべる")
        sheet(b, work, "shown", 1, "print-own")
        b.js("localStorage.clear()")
        b.driver.quit()
    finally:
        site.stop()
        processes.end_all()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
