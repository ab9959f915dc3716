#!/usr/bin/python3
"""The README's pictures of the lesson page, at 1366x768 in headless Chromium.

    docs/lesson-screenshots.py [SITE]        (default build-web/site)

Writes docs/lesson-point.png (対応する点 on, at 180°), docs/lesson-line.png
(線対称, the square folded over its axis at 45°), docs/lesson-construction.png (作図,
the first task drawn and checked), docs/lesson-findcentre.png (中心をさがそう, the
平行四辺形 joined and checked), docs/lesson-myfigure.png (自分の図形, a house examined),
docs/lesson-sorting.png (なかま分け, sorted with two slips, checked) and docs/lesson-qr.png (the
link's QR code, at 1920x1080). The panel is set in the device's own
Japanese face, as on a pupil's Chromebook or iPad: here, Debian's
fonts-morisawa-bizud-gothic (sudo apt-get install fonts-morisawa-bizud-gothic).
"""

import base64
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import processes  # noqa: E402
from web_test import Chromium, Site, wait_for  # noqa: E402


def shoot(b, name):
    png = base64.b64decode(b.cdp("Page.captureScreenshot", format="png")["data"])
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)
    print(os.path.join(HERE, name))


def main():
    site_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web/site")
    processes.become_subreaper()
    work = tempfile.mkdtemp(prefix="quelmora-shots-")
    processes.temporary_files_in(work)
    site = Site(site_dir)
    try:
        b = Chromium()
        b.set_viewport(1366, 768, 1)
        b.driver.get(site.url + "lesson.html")
        wait_for(lambda: b.js("return document.fonts.status === 'loaded' && typeof Module !== 'undefined'"
                              " && Module.calledRun"), "the page has started")
        b.js("document.getElementById('Correspondence').click();"
             "for (let i = 0; i < 30; ++i) document.getElementById('Command1').click();")
        shoot(b, "lesson-point.png")

        b.js("document.querySelector('input[value=line]').click();"
             "const s = document.getElementById('Figure'); s.value = '2'; s.dispatchEvent(new Event('change'));")
        wait_for(lambda: b.js("return document.body.dataset.mode === 'line'"), "線対称")
        for _ in range(240):
            if b.js("return document.getElementById('Label2').textContent") == "軸 45°":
                break
            b.js("document.getElementById('AxisLeft').click()")
        b.js("document.getElementById('Fold').click()")
        wait_for(lambda: "折りました" in b.js("return document.getElementById('Announcement').textContent"),
                 "the fold has ended")
        shoot(b, "lesson-line.png")

        b.js("document.querySelector('input[value=construction]').click()")
        wait_for(lambda: b.js("return document.body.dataset.mode === 'construction'"), "作図")
        b.js("""const t = Module._lesson_construction_task();
                for (let k = 0; k < Module._lesson_construction_answer_count(t); ++k) {
                    const gx = Module._lesson_construction_answer_gx(t, k), gy = Module._lesson_construction_answer_gy(t, k);
                    Module._lesson_construction_tap(Module._lesson_grid_x(gx), Module._lesson_grid_y(gy), 1);
                }
                document.getElementById('Check').click();""")
        shoot(b, "lesson-construction.png")

        b.js("document.querySelector('input[value=findcentre]').click();"
             "const chooser = document.getElementById('Figure');"
             "chooser.value = [...chooser.options].find(o => o.text === '平行四辺形').value;"
             "chooser.dispatchEvent(new Event('change'));"
             "for (const c of [0, 2, 1, 3]) document.querySelector('[data-corner=\"' + c + '\"]').click();"
             "document.getElementById('CentreCheck').click();")
        wait_for(lambda: "中心です" in b.js("return document.getElementById('CentreResult').textContent"),
                 "the half turn played")
        shoot(b, "lesson-findcentre.png")

        # A house, line-symmetric about the upright axis, drawn dot by dot.
        b.js("document.querySelector('input[value=myfigure]').click();"
             "for (const [x, y] of [[-3, -4], [3, -4], [3, 1], [0, 5], [-3, 1], [-3, -4]])"
             "    Module._lesson_press(Module._lesson_grid_x(x), Module._lesson_grid_y(y), 1);"
             "document.getElementById('OwnCheck').click();")
        wait_for(lambda: "線対称" in b.js("return document.getElementById('OwnResult').textContent"), "examined")
        shoot(b, "lesson-myfigure.png")
        b.js("document.getElementById('OwnClear').click(); document.getElementById('ClearOwn').click();"
             "document.querySelector('input[value=point]').click();")

        b.js("""document.getElementById('OpenSorting').click();
                const left = ['S', 'X', '円'], wrong = ['台形', 'ひし形'];
                for (const card of document.querySelectorAll('#Sorting .cards .card')) {
                    if (left.includes(card.dataset.name))
                        continue;
                    const group = Module._lesson_sorting_group(Number(card.dataset.figure));
                    card.click();
                    document.querySelector('#Sorting .target[data-area="'
                        + (wrong.includes(card.dataset.name) ? (group + 1) % 4 : group) + '"]').click();
                }
                document.getElementById('CheckSorting').click();""")
        shoot(b, "lesson-sorting.png")

        # The link's QR code at 1920x1080, as on a projector; served from
        # 127.0.0.1 the dialog says the address is this computer's, which
        # a school's server does not.
        b.js("document.getElementById('CloseSorting').click();"
             "const chooser = document.getElementById('Figure');"
             "chooser.value = [...chooser.options].find(o => o.text === '平行四辺形').value;"
             "chooser.dispatchEvent(new Event('change'));"
             "document.getElementById('Correspondence').click();"
             "for (let i = 0; i < 15; ++i) document.getElementById('Command1').click();")
        b.set_viewport(1920, 1080, 1)
        b.js("document.getElementById('OpenLink').click(); document.getElementById('ShowQr').click();"
             "document.getElementById('QrLocal').hidden = true;")
        shoot(b, "lesson-qr.png")
        b.driver.quit()
    finally:
        site.stop()
        processes.end_all()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
