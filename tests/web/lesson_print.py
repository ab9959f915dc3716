#!/usr/bin/python3
"""印刷: each sheet printed to PDF by Chromium, as its print dialog would,
the PDF's pages rendered by poppler and read.

    lesson_print.py SITE

Where each picture lies on its page is read from the page's layout for
paper; where its dots and lines lie within it, from the core. Every checker
is also shown a picture that looks right but is not.
"""

import base64
import glob
import html
import math
import os
import re
import subprocess
import sys

from web_test import Chromium, check, rgba_of_png, run_test, wait_for
from lesson_myfigure import draw
from lessonpage import choose, load, mode, press, url

# pdftoppm's resolution, and A4 with the page's margins, in millimetres.
DPI = 100
PAGE_WIDTH, PAGE_HEIGHT, MARGIN = 210, 297, 12
CONTENT_WIDTH, CONTENT_HEIGHT = PAGE_WIDTH - 2 * MARGIN, PAGE_HEIGHT - 2 * MARGIN
# Letter's height between the same margins.
LETTER_HEIGHT = 279.4 - 2 * MARGIN
CSS_PER_MM = 96 / 25.4
PX_PER_MM = DPI / 25.4
# On Letter the browser prints the A4 page shrunk to the sheet's height,
# in the middle across.
LETTER_SCALE = min(215.9 / PAGE_WIDTH, 279.4 / PAGE_HEIGHT)
LETTER_LEFT = (215.9 - PAGE_WIDTH * LETTER_SCALE) / 2

PLACES = """
    const sheets = [...document.querySelectorAll('#Print .sheet')];
    const places = [], boxes = [];
    sheets.forEach(function (sheet, n) {
        const s = sheet.getBoundingClientRect();
        for (const svg of sheet.querySelectorAll('svg')) {
            const r = svg.getBoundingClientRect();
            const f = svg.closest('figure') ? svg.closest('figure').getBoundingClientRect() : r;
            places.push({ sheet: n, x: r.left - s.left, y: r.top - s.top, width: r.width, height: r.height,
                          bottom: Math.max(r.bottom, f.bottom) - s.top, units: svg.viewBox.baseVal.width,
                          name: svg.getAttribute('aria-label') });
        }
        for (const box of sheet.querySelectorAll('table, .card')) {
            const r = box.getBoundingClientRect();
            boxes.push({ sheet: n, kind: box.tagName === 'TABLE' ? 'table' : 'card',
                         x: r.left - s.left, y: r.top - s.top, width: r.width, height: r.height });
        }
    });
    return [sheets.length, places, boxes];
"""


class Printed:
    """A PDF's pages (width, height, RGBA), its words (page, text, box in
    points) and where each picture, table and card was laid out (CSS
    pixels from its sheet's corner), on A4 or on Letter."""

    def __init__(self, pages, words, sheets, places, boxes=(), letter=False):
        self.pages, self.words, self.sheets, self.places = pages, words, sheets, places
        self.boxes, self.letter = list(boxes), letter

    def at(self, x, y):
        """A point of a sheet, in CSS pixels from its corner, as a pixel of
        its page."""
        x, y = MARGIN + x / CSS_PER_MM, MARGIN + y / CSS_PER_MM
        if self.letter:
            x, y = LETTER_LEFT + x * LETTER_SCALE, y * LETTER_SCALE
        return x * PX_PER_MM, y * PX_PER_MM

    def pixel(self, page, x, y):
        width, height, data = self.pages[page]
        x, y = int(round(x)), int(round(y))
        if not (0 <= x < width and 0 <= y < height):
            return (255, 255, 255)
        i = (y * width + x) * 4
        return tuple(data[i:i + 3])

    def near(self, page, x, y, wanted, reach=1):
        return any(wanted(self.pixel(page, x + dx, y + dy))
                   for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1))

    def texts(self, page=None):
        return [w[1] for w in self.words if page is None or w[0] == page]


def red(p):
    return p[0] > 190 and p[1] < 100 and p[2] < 100


def black(p):
    return max(p) < 90


def grey(p):
    return max(p) < 200 and max(p) - min(p) < 40


def on_page(place, ux, uy):
    """A point of a picture, in its units, as a pixel of its page."""
    scale = place["width"] / place["units"]
    return ((MARGIN + (place["x"] + ux * scale) / CSS_PER_MM) * PX_PER_MM,
            (MARGIN + (place["y"] + uy * scale) / CSS_PER_MM) * PX_PER_MM)


def print_sheets(b, work, choice, way=None, meanwhile=None, measure=True, letter=False):
    """印刷, a choice and 印刷する, window.print held back as a test must: the
    sheets then printed to PDF, as the print dialog would (which ends with
    afterprint). `meanwhile()` is called while the print dialog would be
    open. On A4 as the sheets ask, or on Letter, as a teacher may choose."""
    b.js("window.print = function () { window.printed = (window.printed || 0) + 1; };")
    count = b.js("return window.printed || 0")
    press(b, "印刷")
    wait_for(lambda: b.js("return document.getElementById('PrintChoice').open"), "印刷 opens its choice")
    press(b, choice)
    if way:
        press(b, way)
    press(b, "印刷する")
    wait_for(lambda: b.js("return window.printed || 0") == count + 1, "印刷する opens the print dialog")
    check(not b.js("return document.getElementById('PrintChoice').open"), "the choice closes before printing")

    # The layout for paper: one sheet a page wide. (The viewport's round
    # trip may leave the screen a pixel different.)
    sheets, places, boxes = 0, [], []
    if measure:
        size = b.viewport()
        b.cdp("Emulation.setEmulatedMedia", media="print")
        b.cdp("Emulation.setDeviceMetricsOverride", width=round(CONTENT_WIDTH * CSS_PER_MM),
              height=round(CONTENT_HEIGHT * CSS_PER_MM), deviceScaleFactor=0, mobile=False)
        sheets, places, boxes = b.js(PLACES)
        b.cdp("Emulation.setEmulatedMedia", media="")
        b.set_viewport(size[0], size[1], 1)
    if meanwhile:
        meanwhile()

    pdf = os.path.join(work, "printed.pdf")
    with open(pdf, "wb") as f:
        paper = {"preferCSSPageSize": False, "paperWidth": 8.5, "paperHeight": 11} if letter else {"preferCSSPageSize": True}
        f.write(base64.b64decode(b.cdp("Page.printToPDF", printBackground=True, **paper)["data"]))
    for old in glob.glob(os.path.join(work, "page-*.png")):
        os.remove(old)
    subprocess.run(["pdftoppm", "-r", str(DPI), "-png", pdf, os.path.join(work, "page")], check=True)
    pages = []
    for png in sorted(glob.glob(os.path.join(work, "page-*.png")), key=lambda p: int(re.findall(r"(\d+)\.png$", p)[0])):
        with open(png, "rb") as f:
            pages.append(rgba_of_png(f.read()))
    bbox = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True, capture_output=True, text=True).stdout
    words = []
    for n, page in enumerate(bbox.split("<page ")[1:]):
        for x0, y0, x1, y1, word in re.findall(
                r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', page):
            words.append((n, html.unescape(word), float(x0), float(y0), float(x1), float(y1)))
    return Printed(pages, words, sheets, places, boxes, letter)


# ---- The checkers --------------------------------------------------------------------

def dots_missing(printed, page, place, grid, shift=(0, 0)):
    """The grid dots, as the core places them, not found on the page."""
    columns, rows, gx, gy = grid
    missing = []
    for y in range(-rows, rows + 1):
        for x in range(-columns, columns + 1):
            px, py = on_page(place, gx(x) + shift[0], gy(y) + shift[1])
            if not printed.near(page, px, py, lambda p: grey(p) or red(p) or black(p) or p[2] > p[0] + 60):
                missing.append((x, y))
    return missing


def along(printed, page, place, grid, chain, wanted, reach=1):
    """The share of points along a chain of grid points, away from the
    dots, where the page shows `wanted`."""
    _, _, gx, gy = grid
    seen = total = 0
    for (ax, ay), (bx, by) in zip(chain, chain[1:]):
        for k in range(1, 20):
            t = k / 20
            x, y = ax + (bx - ax) * t, ay + (by - ay) * t
            if abs(x - round(x)) < 0.2 and abs(y - round(y)) < 0.2:
                continue
            ux = gx(0) + (gx(1) - gx(0)) * x
            uy = gy(0) + (gy(1) - gy(0)) * y
            total += 1
            seen += printed.near(page, *on_page(place, ux, uy), wanted, reach)
    return seen / max(total, 1)


def cut_at_bottom(printed, page, bottom=CONTENT_HEIGHT):
    """Ink in the last half millimetre above `bottom`: what a page break
    through a figure leaves."""
    width, _, _ = printed.pages[page]
    y0 = int((MARGIN + bottom - 0.5) * PX_PER_MM)
    y1 = int((MARGIN + bottom) * PX_PER_MM)
    return any(max(printed.pixel(page, x, y)) < 200 or red(printed.pixel(page, x, y))
               for y in range(y0, y1) for x in range(int(MARGIN * PX_PER_MM), width - int(MARGIN * PX_PER_MM)))


def ink(printed, page, a, b, across=2):
    """How much ink the line from a to b (pixels of its page) prints: at
    each step along its middle eight tenths, the darkness of the pixels
    across it added up (a line between two pixels greys both), averaged
    over dashes and gaps; 255 for each pixel's width of black."""
    (x0, y0), (x1, y1) = a, b
    steps = max(1, int(max(abs(x1 - x0), abs(y1 - y0))))
    upright = abs(y1 - y0) > abs(x1 - x0)
    seen = []
    for k in range(steps // 10, steps - steps // 10):
        x, y = x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps
        seen.append(sum(255 - max(printed.pixel(page, x + (d if upright else 0), y + (0 if upright else d)))
                        for d in range(-across, across + 1)))
    return sum(seen) / max(len(seen), 1)


def edges(printed, kind):
    """Each edge of every table or card (`kind`) as laid out, its line's
    middle half the border's width inside the box, in page pixels."""
    inset = 0.2 * CSS_PER_MM
    out = []
    for box in printed.boxes:
        if box["kind"] != kind:
            continue
        x0, y0 = box["x"] + inset, box["y"] + inset
        x1, y1 = box["x"] + box["width"] - inset, box["y"] + box["height"] - inset
        for name, a, b in (("left", (x0, y0), (x0, y1)), ("right", (x1, y0), (x1, y1)),
                           ("top", (x0, y0), (x1, y0)), ("bottom", (x0, y1), (x1, y1))):
            out.append((box["sheet"], name, printed.at(*a), printed.at(*b)))
    return out


def faint(printed, kind):
    """The edges of tables or cards printed fainter than the others, or
    not at all: what a page's edge cutting through a line leaves."""
    measured = [(page, name, ink(printed, page, a, b)) for page, name, a, b in edges(printed, kind)]
    if not measured:
        return ["nothing laid out"]
    # Upright and level lines apart: the raster draws their dashes apart.
    strongest = {upright: max(m[2] for m in measured if (m[1] in ("left", "right")) == upright)
                 for upright in (True, False)}
    return [(page + 1, name, round(value)) for page, name, value in measured
            if value < 0.5 * strongest[name in ("left", "right")]]


def faded(printed, page, a, b, reach=3):
    """The pages with the line from a to b on `page` printed faint: a
    page that looks right at a glance."""
    width, height, data = printed.pages[page]
    data = bytearray(data)
    (x0, y0), (x1, y1) = a, b
    for y in range(int(min(y0, y1)) - reach, int(max(y0, y1)) + reach + 1):
        for x in range(int(min(x0, x1)) - reach, int(max(x0, x1)) + reach + 1):
            if 0 <= x < width and 0 <= y < height:
                i = (y * width + x) * 4
                for c in range(3):
                    data[i + c] = 255 - (255 - data[i + c]) * 3 // 10
    pages = list(printed.pages)
    pages[page] = (width, height, bytes(data))
    return Printed(pages, printed.words, printed.sheets, printed.places, printed.boxes, printed.letter)


def unnamed(printed):
    """The pages with no name line."""
    return [p + 1 for p in range(len(printed.pages)) if not any("名前" in w for w in printed.texts(p))]


def uneven(counts):
    """Sheets shared out unevenly, or one left with a single thing."""
    return bool(counts) and (max(counts) - min(counts) > 1 or min(counts) < 2)


READINGS = ("しょう", "じく")


def reading_gaps(printed):
    """Where the reading over 称 pushes it off 対: 対 and 称 printed as
    two words, with the gap between them, and words of kanji alone wider
    than their letters, in points."""
    found = [(w[1] + " " + v[1], round(v[2] - w[4], 2)) for w, v in zip(printed.words, printed.words[1:])
             if w[0] == v[0] and w[1].endswith("対") and v[1].startswith("称") and abs(w[3] - v[3]) < 1]
    for w in printed.words:
        if "称" in w[1] and all("\u4e00" <= c <= "\u9fff" for c in w[1]):
            extra = (w[4] - w[2]) - len(w[1]) * (w[5] - w[3])
            if abs(extra) > 0.3:
                found.append((w[1], round(extra, 2)))
    return found


def readings_run_together(printed):
    """Readings printed so close that they read as one word."""
    return [w[1] for w in printed.words
            if any(r in w[1] for r in READINGS) and w[1] not in READINGS and all("\u3040" <= c <= "\u309f" for c in w[1])]


def seen_words(printed, page=None):
    """The page's words run together, without the readings over them."""
    return "".join(w for w in printed.texts(page) if w not in READINGS)


def small_words(printed):
    """Words printed under 10 points: a box less high than that."""
    return [w[1] for w in printed.words if w[5] - w[3] < 10 - 0.05]


def grid_of(b):
    columns, rows = b.js("return [Module._lesson_print_grid_columns(), Module._lesson_print_grid_rows()]")
    xs = {x: b.js("return Module._lesson_print_grid_x(arguments[0])", x) for x in range(-columns - 1, columns + 2)}
    ys = {y: b.js("return Module._lesson_print_grid_y(arguments[0])", y) for y in range(-rows - 1, rows + 2)}
    return columns, rows, lambda x: xs[x] if x in xs else xs[0] + (xs[1] - xs[0]) * x, \
        lambda y: ys[y] if y in ys else ys[0] + (ys[1] - ys[0]) * y


def task_chains(b, task):
    given = b.js("const n = Module._lesson_print_given_count(arguments[0]); const out = [];"
                 "for (let k = 0; k < n; ++k) out.push([Module._lesson_print_given_gx(arguments[0], k),"
                 " Module._lesson_print_given_gy(arguments[0], k)]); return out;", task)
    answer = b.js("const n = Module._lesson_construction_answer_count(arguments[0]); const out = [];"
                  "for (let k = 0; k < n; ++k) out.push([Module._lesson_construction_answer_gx(arguments[0], k),"
                  " Module._lesson_construction_answer_gy(arguments[0], k)]); return out;", task)
    return given, answer


def common(printed, pages, what, height=CONTENT_HEIGHT):
    check(len(printed.pages) == pages, f"{what}: {pages} pages (printed {len(printed.pages)})")
    check(not small_words(printed), f"{what}: no words under 10 points ({small_words(printed)[:5]})")
    for page in range(len(printed.pages)):
        check(not cut_at_bottom(printed, page, height), f"{what}: nothing cut at the foot of page {page + 1}")
    if printed.sheets == len(printed.pages):
        for place in printed.places:
            check(place["bottom"] <= CONTENT_HEIGHT * CSS_PER_MM,
                  f"{what}: {place['name']} lies whole on its page ({place['bottom'] / CSS_PER_MM:.1f} mm down)")


# ---- The sheets -------------------------------------------------------------------------

def print_tasks(b, site, work):
    load(b, url(site))
    grid = grid_of(b)
    count = b.js("return Module._lesson_construction_task_count()")
    printed = print_sheets(b, work, "作図のプリント")
    common(printed, (count + 3) // 4 + 1, "作図のプリント")
    tasks = [p for p in printed.places if not p["name"].endswith("答え")]
    answers = [p for p in printed.places if p["name"].endswith("答え")]
    check(len(tasks) == count and len(answers) == count, f"every task once, and once answered ({printed.places})")
    for n, place in enumerate(tasks):
        page = place["sheet"]
        check(page == n // 4, f"four tasks to a page: task {n + 1} on page {page + 1}")
        given, answer = task_chains(b, n)
        check(not dots_missing(printed, page, place, grid),
              f"task {n + 1}: every dot of the grid where the core has it ({dots_missing(printed, page, place, grid)[:4]})")
        check(along(printed, page, place, grid, given, red) > 0.95, f"task {n + 1}: the given half in red")
        check(along(printed, page, place, grid, answer, black) < 0.05, f"task {n + 1}: the answer is not on the pupil's sheet")
        check(f"{n + 1}" in printed.texts(page), f"task {n + 1}'s title on its page")
        if n == 0:
            # A grid one dot or half a dot off, the other half for the given
            # one: all seen as wrong.
            check(dots_missing(printed, page, place, grid, (5, 0)) and dots_missing(printed, page, place, grid, (2.5, 2.5)),
                  "the dot checker finds a grid shifted by a dot, or by half of one")
            check(along(printed, page, place, grid, answer, red) < 0.5, "the red checker finds a half that is not there")
    last = len(printed.pages) - 1
    for n, place in enumerate(answers):
        check(place["sheet"] == last, f"answer {n + 1} on the last page")
        given, answer = task_chains(b, n)
        check(along(printed, last, place, grid, given, red) > 0.95, f"answer {n + 1}: the given half in red")
        check(along(printed, last, place, grid, answer, black) > 0.95, f"answer {n + 1}: the other half drawn as the core has it")
        if n == 1:
            wrong = [(x + 1, y) for x, y in answer]
            check(along(printed, last, place, grid, wrong, black) < 0.5, "the answer checker finds a half one dot off")
    check(all(any("名前" in w for w in printed.texts(p)) for p in range(last)), "a name line on each pupil's page")
    check("答え" in printed.texts(last)[0] and not any("名前" in w for w in printed.texts(last)),
          f"the last page is 答え, for the teacher ({printed.texts(last)[:3]})")
    check(not cut_at_bottom(printed, last) and cut_at_bottom(printed, last, answers[-1]["y"] / CSS_PER_MM + 20),
          "the cut checker finds a break through a picture")
    check(small_words(Printed([], [(0, "9pt", 0, 0, 5, 9.5)], 0, [])) == ["9pt"], "the size checker finds small words")
    common(print_sheets(b, work, "作図のプリント", measure=False, letter=True), (count + 3) // 4 + 1,
           "作図のプリント on Letter", LETTER_HEIGHT)


def print_shown(b, site, work):
    """点対称 turned a half turn with the letters, then 線対称."""
    load(b, url(site))
    choose(b, "正三角形")
    press(b, "対応する点")
    press(b, "180°回す")
    wait_for(lambda: b.js("return document.getElementById('Label2').textContent") == "180°", "the half turn ends")
    figure = b.js("return Module._lesson_figure()")
    corners = b.js("const out = []; for (let k = 0; k < Module._lesson_figure_vertex_count(arguments[0]); ++k)"
                   " out.push([Module._lesson_figure_vertex_x(arguments[0], k), Module._lesson_figure_vertex_y(arguments[0], k)]);"
                   " return out;", figure)
    printed = print_sheets(b, work, "いまの図")
    common(printed, 1, "いまの図")
    place = printed.places[0]
    check(abs(place["width"] / CSS_PER_MM - 180) < 1, f"the box across the page ({place['width'] / CSS_PER_MM:.1f} mm)")
    figure_seen = [printed.near(0, *on_page(place, 60 + x, 40 - y), red, 2) for x, y in corners]
    copy_seen = [printed.near(0, *on_page(place, 60 - x, 40 + y), black, 2) for x, y in corners]
    off = [printed.near(0, *on_page(place, 60 - x + 2, 40 + y + 2), black, 1) for x, y in corners]
    check(all(figure_seen) and all(copy_seen), f"the figure in red and the copy in black, turned ({figure_seen}, {copy_seen})")
    check(not all(off), "the checker finds a copy two units off")
    words = "".join(printed.texts())
    check("正三角形" in words and "180度" in words, f"the figure and the angle in words ({words})")
    check("点対称" in printed.texts() and not reading_gaps(printed),
          f"the heading 点対称 printed whole, its reading over it ({reading_gaps(printed)})")
    check(printed.texts().count("ア") == 2, f"the letters, on the figure and the copy ({printed.texts()})")

    mode(b, "line")
    printed = print_sheets(b, work, "いまの図")
    common(printed, 1, "いまの図, 線対称")
    check("軸" in "".join(printed.texts()), f"the axis in words ({printed.texts()})")


def axis_seen(printed, place, grid, through, degrees):
    """The share of points along an axis through a grid point, away from
    its middle, where the page shows the axes' blue."""
    _, _, gx, gy = grid
    cx, cy = gx(through[0]), gy(through[1])
    d = math.radians(degrees)
    seen = total = 0
    for t in range(-60, 61, 2):
        if abs(t) < 6:
            continue
        ux, uy = cx + t * math.cos(d), cy - t * math.sin(d)
        if not (0 <= ux <= place["units"] and 0 <= uy <= place["units"] * place["height"] / place["width"]):
            continue
        total += 1
        seen += printed.near(0, *on_page(place, ux, uy), lambda p: p[2] > p[0] + 60 and p[2] > 120, 1)
    return seen / max(total, 1)


def print_own(b, site, work):
    """自分の図形's いまの図 after しらべる: a square's four axes and its
    centre in the box, and what しらべる found under it."""
    load(b, url(site))
    grid = grid_of(b)
    mode(b, "myfigure")
    draw(b, [(0, 0), (4, 0), (4, 4), (0, 4), (0, 0)])
    press(b, "しらべる")
    said = b.js("const c = document.getElementById('OwnResult').cloneNode(true);"
                "for (const rt of c.querySelectorAll('rt')) rt.remove(); return c.textContent")
    check(said.startswith("線対称です。"), f"しらべる has looked ({said})")
    printed = print_sheets(b, work, "いまの図")
    common(printed, 1, "いまの図 of 自分の図形")
    words = seen_words(printed).replace(" ", "")
    check(said.replace(" ", "") in words, f"the sheet says what しらべる found: 「{said}」 ({words})")
    place = printed.places[0]
    axes = [axis_seen(printed, place, grid, (2, 2), degrees) for degrees in (0, 45, 90, 135)]
    check(min(axes) > 0.6, f"each of the square's four axes through its middle ({axes})")
    check(printed.near(0, *on_page(place, grid[2](2), grid[3](2)), red, 1), "the centre marked where it is")
    # Axes turned, or a centre a step aside, are not taken for them.
    turned = [axis_seen(printed, place, grid, (2, 2), degrees + 20) for degrees in (0, 45, 90, 135)]
    check(max(turned) < 0.3, f"the axis checker finds axes turned ({turned})")
    check(not printed.near(0, *on_page(place, grid[2](3), grid[3](2)), red, 1), "the centre checker finds a centre aside")
    check(not reading_gaps(printed) and not readings_run_together(printed),
          f"its words printed whole, their readings apart ({reading_gaps(printed)}, {readings_run_together(printed)})")
    # A figure not looked at since it changed says nothing of it.
    press(b, "ひとつもどす")
    printed = print_sheets(b, work, "いまの図", measure=False)
    check("線対称" not in seen_words(printed) and "点対称" not in seen_words(printed),
          f"a figure opened again: nothing of what was found ({seen_words(printed)})")


def print_table(b, site, work):
    load(b, url(site))
    b.js("localStorage.setItem('quelmora.lesson.table', JSON.stringify({ version: 1, answers: {"
         " '長方形': { line: '○', axes: '2', point: '○' }, '円': { line: '○', axes: '数えきれない', point: '○' },"
         " '台形': { line: '×', axes: '0', point: '×' } } }))")
    names = b.js("const out = []; for (let i = 0; i < Module._lesson_catalogue_count(); ++i)"
                 " out.push(Module.UTF8ToString(Module._lesson_figure_name(i))); return out;")
    for way, filled in (("空のまま", False), ("書いたまま", True)):
        printed = print_sheets(b, work, "しらべようの表", way)
        check(1 <= len(printed.pages) <= 2, f"the table {way}: one or two pages ({len(printed.pages)})")
        common(printed, len(printed.pages), f"the table {way}")
        words = printed.texts()
        check(all(words.count(name) == 1 for name in names), f"the table {way}: a row for each figure ({words})")
        check(len([p for p in printed.places]) == len(names), "a drawing for each figure")
        # Each page a sheet whose name line says whose it is, its rows
        # shared out evenly, its table whole with its right border.
        check(printed.sheets == len(printed.pages) and not unnamed(printed),
              f"the table {way}: a name line on every page (none on {unnamed(printed)})")
        rows = [sum(1 for p in printed.places if p["sheet"] == n) for n in range(printed.sheets)]
        check(not uneven(rows), f"the table {way}: its rows shared evenly between its pages ({rows})")
        check(not faint(printed, "table"), f"the table {way}: every border printed, as dark as the others "
              f"({faint(printed, 'table')})")
        check(not reading_gaps(printed) and not readings_run_together(printed),
              f"the table {way}: 線対称 and 点対称 printed whole, their readings apart "
              f"({reading_gaps(printed)}, {readings_run_together(printed)})")

        def row(name):
            at = next(w for w in printed.words if w[1] == name)
            return [w[1] for w in sorted(printed.words, key=lambda w: w[2])
                    if w[0] == at[0] and abs((w[3] + w[5]) / 2 - (at[3] + at[5]) / 2) < 4]

        if filled:
            check(row("長方形") == ["長方形", "○", "2", "○"], f"the table as filled: 長方形's row ({row('長方形')})")
            check(row("円")[1:] == ["○", "数えきれない", "○"], f"the table as filled: 円's row ({row('円')})")
            check(row("台形")[1:] == ["×", "0", "×"], f"the table as filled: 台形's row ({row('台形')})")
            check(row("正方形") == ["正方形"], "a row left empty stays empty")
        else:
            check(not {"○", "×", "数えきれない"} & set(words), f"the empty table has nothing filled in ({words})")
    # The checkers, shown a table that looks right but is not: its right
    # border faint, its second page without a name, its rows twelve, twelve
    # and one, 線対称 printed 「線対 称」.
    page, _, a, b_ = next(e for e in edges(printed, "table") if e[1] == "right")
    check(faint(faded(printed, page, a, b_), "table"), "the border checker finds a right border printed faint")
    check(unnamed(Printed(printed.pages, [w for w in printed.words if w[0] != 1], 0, [])) == [2],
          "the name checker finds a page without a name line")
    check(uneven([12, 12, 1]) and uneven([20, 5]) and not uneven([13, 12]), "the share checker finds pages uneven")
    split = Printed([], [(0, "線対", 100, 80, 124, 92), (0, "称", 126.9, 80, 138.9, 92), (0, "点対称", 200, 80, 238.9, 92)], 0, [])
    check(len(reading_gaps(split)) == 2, f"the reading checker finds 対 and 称 apart ({reading_gaps(split)})")
    check(readings_run_together(Printed([], [(0, "しょうじく", 0, 0, 40, 10)], 0, [])) == ["しょうじく"],
          "the reading checker finds two readings run together")
    printed = print_sheets(b, work, "しらべようの表", "空のまま", letter=True)
    common(printed, len(printed.pages), "the table on Letter", LETTER_HEIGHT)
    check(not faint(printed, "table") and not unnamed(printed),
          f"the table on Letter: every border printed, a name line on every page ({faint(printed, 'table')}, "
          f"{unnamed(printed)})")
    b.js("localStorage.clear()")


def print_cards(b, site, work):
    load(b, url(site))
    names = b.js("const out = []; for (let i = 0; i < Module._lesson_catalogue_count(); ++i)"
                 " out.push(Module.UTF8ToString(Module._lesson_figure_name(i))); return out;")
    # Five rows of three to a sheet, shared out evenly.
    pages = -(-len(names) // 15)
    printed = print_sheets(b, work, "なかま分けのカード")
    common(printed, pages, "なかま分けのカード")
    check(all(printed.texts().count(name) == 1 for name in names), f"a card for each figure ({printed.texts()})")
    cards = [sum(1 for c in printed.boxes if c["sheet"] == n) for n in range(printed.sheets)]
    check(sum(cards) == len(names) and not uneven(cards), f"the cards shared evenly between the sheets ({cards})")
    check(not faint(printed, "card"), f"every cut line printed, as dark as the others ({faint(printed, 'card')})")
    # The cards edge to edge: a cut parts two of them.
    first = [c for c in printed.boxes if c["sheet"] == 0][:2]
    check(abs(first[0]["x"] + first[0]["width"] - first[1]["x"]) < 0.5, f"one cut line between two cards ({first})")
    page, _, a, b_ = max((e for e in edges(printed, "card") if e[1] == "right"), key=lambda e: e[2][0])
    check(faint(faded(printed, page, a, b_), "card"), "the cut line checker finds the right cut line printed faint")
    letter = print_sheets(b, work, "なかま分けのカード", letter=True)
    common(letter, pages, "なかま分けのカード on Letter", LETTER_HEIGHT)
    check(not faint(letter, "card"), f"on Letter, every cut line printed ({faint(letter, 'card')})")
    check([p["name"] for p in printed.places] == names, "each card's drawing is its figure's")
    width, height = printed.places[0]["width"], printed.places[0]["height"]
    check(all(p["width"] == width and p["height"] == height for p in printed.places), "the cards' drawings to one scale")
    # Each card's figure is red where its drawing is: the largest, 正方形,
    # fills its drawing, the smallest leaves its edge white.
    for p in printed.places:
        page = p["sheet"]
        x0, y0 = on_page(p, 0, 0)
        x1, y1 = on_page(p, p["units"], p["units"])
        check(any(red(printed.pixel(page, x, y)) for x in range(int(x0), int(x1), 2) for y in range(int(y0), int(y1), 2)),
              f"the card {p['name']} is drawn")


def same_screen(a, b):
    """Two screenshots alike but for a few pixels' smoothing at the edges of
    rounded corners, which Chromium may paint a shade apart."""
    if a[:2] != b[:2]:
        return False
    apart = [i for i in range(0, len(a[2]), 4) if a[2][i:i + 4] != b[2][i:i + 4]]
    return len(apart) <= 64 and all(max(abs(x - y) for x, y in zip(a[2][i:i + 3], b[2][i:i + 3])) <= 64 for i in apart)


def screen_unchanged(b, site, work):
    """The page on the screen is the same before, while and after printing,
    and #Print goes once the printing is done. The focus, back on 印刷 each
    time, is taken off for the pictures: whether its ring shows is the
    browser's guess."""
    load(b, url(site))
    press(b, "印刷")
    # The table's dialog has a やめる too.
    b.js("document.getElementById('PrintCancel').click()")
    check(not b.js("return document.getElementById('PrintChoice').open"), "やめる closes the choice")
    check(b.js("return document.activeElement.id") == "OpenPrint", "the focus is back on 印刷")
    b.js("document.activeElement.blur()")
    before = b.screenshot()
    press(b, "印刷")
    check(not same_screen(b.screenshot(), before), "the screen checker sees the choice open")
    b.js("document.getElementById('PrintCancel').click()")

    def meanwhile():
        check(b.js("return document.getElementById('Print') !== null"), "the sheets are there while printing")
        b.js("document.activeElement.blur()")
        check(same_screen(b.screenshot(), before), "while printing, the screen shows the page as it was")
    print_sheets(b, work, "作図のプリント", meanwhile=meanwhile, measure=False)
    check(b.js("return document.getElementById('Print') === null"), "the sheets go once the printing is done")
    focus = b.js("return document.activeElement.id || document.activeElement.tagName")
    check(focus == "OpenPrint", f"after printing, the focus is on 印刷 ({focus})")
    b.js("document.activeElement.blur()")
    check(same_screen(b.screenshot(), before), "after printing, the page is as it was")


def run(b, site, work):
    b.set_viewport(1366, 768, 1)
    for test in (screen_unchanged, print_shown, print_own, print_tasks, print_table, print_cards):
        test(b, site, work)
        print(f"ok - {test.__name__}", flush=True)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    site_dir = os.path.abspath(sys.argv[1])

    def body(site, work):
        b = Chromium()
        try:
            run(b, site, work)
        finally:
            b.driver.quit()
    run_test("quelmora-print-", "all printing checks passed in Chromium", body, site_dir)


if __name__ == "__main__":
    main()
