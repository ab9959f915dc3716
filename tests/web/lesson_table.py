"""「しらべよう」 in the browser: filling in, 答え合わせ, 答えを見る, けす."""

import json

from selenium.webdriver.common.keys import Keys
from web_test import check, Chromium, wait_for
from lessonpage import MARK_OF, close_tab, control, load, open_tab, press, ratio_of, url


# ---- The table ---------------------------------------------------------------

def header_stays(b, where):
    """Where the table's rows scroll, its header stays in sight over them.
    True if they scroll."""
    seen = b.js("""
        const scroll = document.querySelector('#Table .scroll');
        if (scroll.scrollHeight <= scroll.clientHeight)
            return null;
        scroll.scrollTop = scroll.scrollHeight;
        const top = scroll.getBoundingClientRect().top + scroll.clientTop;
        const seen = [...document.querySelectorAll('#Table th')].map(th => {
            const r = th.getBoundingClientRect();
            const at = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            return Math.abs(r.top - top) < 1 && th.contains(at);
        });
        scroll.scrollTop = 0;
        return seen;""")
    if seen is not None:
        check(seen and all(seen), f"{where}: scrolled to the last row, the table's header is still in sight ({seen})")
    return seen is not None


def row_controls(b, name):
    return b.js("const r = [...document.querySelectorAll('#TableRows tr')].find(r => r.dataset.name === arguments[0]);"
                "return [r.querySelector('.line'), r.querySelector('.axes'), r.querySelector('.point')];", name)


def fill(b, name, line_mark, axes, point_mark):
    line_button, axes_select, point_button = row_controls(b, name)
    for button, mark in ((line_button, line_mark), (point_button, point_mark)):
        for _ in range(3):
            if b.js("return arguments[0].dataset.value", button) == mark:
                break
            b.js("arguments[0].scrollIntoView(); arguments[0].click()", button)
    b.js("arguments[0].value = arguments[1]; arguments[0].dispatchEvent(new Event('change'))", axes_select, axes)


# Each mark of 答え合わせ in a row: its words, what a screen reader says of
# it (its parts hidden from one left out), its signs and the look of its
# badge.
MARKS = MARK_OF + """
    const row = [...document.querySelectorAll('#TableRows tr')].find(r => r.dataset.name === arguments[0]);
    return [...row.cells].slice(1).map(cell => markOf(cell.querySelector('.mark')));
"""
RIGHT, WRONG, EMPTY = "せいかい", "ちがう", "まだ"


def marks(b, name):
    """The words of the marks of a row, without their signs."""
    return [m and m["said"] for m in b.js(MARKS, name)]


def table(b, site):
    load(b, url(site))
    b.js("localStorage.clear()")
    load(b, url(site))
    press(b, "しらべよう")
    wait_for(lambda: b.js("return document.getElementById('Table').open"), "しらべよう opens the table")
    rows = b.js("return [...document.querySelectorAll('#TableRows tr')].map(r => r.dataset.name)")
    check(len(rows) == 25 and rows[2] == "正方形" and rows[-1] == "X", f"a row for every figure of the chooser ({rows})")
    fill(b, "正方形", "○", "4", "○")
    fill(b, "正五角形", "○", "3", "×")
    fill(b, "平行四辺形", "×", "0", "○")
    # As the textbooks' table has it: a trapezoid in general is neither.
    fill(b, "台形", "×", "0", "×")
    press(b, "答え合わせ")
    check(marks(b, "正方形") == [RIGHT] * 3, "答え合わせ: the square's row is right, said in words")
    check(marks(b, "正五角形") == [RIGHT, WRONG, RIGHT], "the pentagon's 3 axes are marked wrong (it has 5)")
    check(marks(b, "平行四辺形") == [RIGHT] * 3, "the parallelogram: no axis, point-symmetric")
    check(marks(b, "台形") == [RIGHT] * 3, f"the trapezoid: neither line- nor point-symmetric ({marks(b, '台形')})")
    check(marks(b, "T")[0] == EMPTY, "a cell left empty says so")
    press(b, "答えを見る")
    check("答え 5" in b.js("return document.getElementById('TableRows').textContent"), "答えを見る shows the answers")
    load(b, url(site))
    press(b, "しらべよう")
    line_button, axes_select, _ = row_controls(b, "正五角形")
    check(b.js("return arguments[0].dataset.value", line_button) == "○"
          and b.js("return arguments[0].value", axes_select) == "3", "a reload keeps what the pupil entered")
    for junk in ("{not json", "[1, 2]", '{"version": 1, "answers": {"正方形": {"line": "<b>", "axes": 99}}}',
                 '{"version": 7}'):
        b.js("localStorage.setItem('quelmora.lesson.table', arguments[0])", junk)
        load(b, url(site))
        press(b, "しらべよう")
        line_button, axes_select, _ = row_controls(b, "正方形")
        check(b.js("return arguments[0].dataset.value", line_button) == ""
              and b.js("return arguments[0].value", axes_select) == "",
              f"a foreign value kept under the page's key is ignored ({junk})")
    fill(b, "正方形", "○", "4", "○")
    press(b, "けす")
    press(b, "ぜんぶけす")
    load(b, url(site))
    press(b, "しらべよう")
    line_button, _, _ = row_controls(b, "正方形")
    check(b.js("return arguments[0].dataset.value", line_button) == "", "けす empties the table, also after a reload")


def table_marks(b, site):
    """A right answer is marked with words that cannot be taken for an
    answer: no ○, × or ✓ in any mark; right, wrong and empty each a badge
    of its own shape, not told apart by colour alone."""
    load(b, url(site))
    b.js("localStorage.clear()")
    load(b, url(site))
    press(b, "しらべよう")
    # The triangle has 3 axes and no centre: × is right for 点対称.
    fill(b, "正三角形", "○", "3", "×")
    fill(b, "正方形", "×", "2", "")
    press(b, "答え合わせ")
    triangle, square = b.js(MARKS, "正三角形"), b.js(MARKS, "正方形")
    check([m["said"] for m in triangle] == [RIGHT] * 3 and [m["said"] for m in square] == [WRONG, WRONG, EMPTY],
          f"the marks are said in words: {RIGHT}, {WRONG}, {EMPTY} ({triangle}, {square})")
    every = b.js("return [...document.querySelectorAll('#TableRows tr')].map(r => r.dataset.name)")
    signs = [(name, m) for name in every for m in b.js(MARKS, name)
             if m and any(sign in m["seen"] + m["extra"] for sign in "○×✓✔〇")]
    check(signs == [], f"no mark shows ○, × or ✓, not even under a pupil's × that is right ({signs[:2]})")
    right, wrong, empty = triangle[2], square[0], square[2]
    check("★" in right["seen"] and "！" in wrong["seen"] and right["seen"] != right["said"],
          f"right has a star, wrong a ！, seen and not said ({right['seen']}, {wrong['seen']})")
    drawn = lambda m: m["border"][0] not in ("none", "hidden") and float(m["border"][1][:-2]) >= 1  # noqa: E731
    check(drawn(right) and drawn(wrong) and right["border"][0] != wrong["border"][0]
          and right["border"][2] != wrong["border"][2] and empty["border"][:3] != right["border"][:3],
          f"each is a badge of its own shape and border, not only its colour ({right['border']}, {wrong['border']})")


def table_pressed(b, site):
    """答えを見る shows when it is on."""
    load(b, url(site))
    press(b, "しらべよう")
    show = control(b, "答えを見る")
    look = lambda: b.js("const s = getComputedStyle(arguments[0]), m = getComputedStyle(arguments[0], '::before');"  # noqa: E731
                        "return [s.backgroundColor, s.backgroundImage, s.color, m.content];", show)
    off = look()
    press(b, "答えを見る")
    on = look()
    check(b.js("return arguments[0].getAttribute('aria-pressed')", show) == "true"
          and on[:3] != off[:3] and "✓" in on[3] and "✓" not in off[3],
          f"答えを見る on looks pressed: another colour and a mark ({off} → {on})")


def table_clear(b, site):
    """けす asks first, in the page, from the keyboard: the focus on the
    choice that keeps the table, Escape keeps it, and the focus goes back
    to けす either way."""
    load(b, url(site))
    b.js("localStorage.clear(); window.asked = 0; window.confirm = function () { ++window.asked; return true; };")
    press(b, "しらべよう")
    fill(b, "正方形", "○", "4", "○")
    line_button = row_controls(b, "正方形")[0]
    value = lambda: b.js("return arguments[0].dataset.value", line_button)  # noqa: E731
    focused = lambda: b.js("const e = document.activeElement; return [e.id, e.textContent.trim()]")  # noqa: E731
    asking = lambda: b.js("return [...document.querySelectorAll('dialog[open]')]"  # noqa: E731
                          ".filter(d => d.id !== 'Table').map(d => [d.getAttribute('role') || 'dialog',"
                          " (d.getAttribute('aria-labelledby') || '').split(' ').map(i => document.getElementById(i))"
                          ".filter(Boolean).map(e => e.textContent).join(''), d.contains(document.activeElement)])")
    clear = control(b, "けす")
    b.js("arguments[0].focus()", clear)
    b.driver.switch_to.active_element.send_keys(Keys.ENTER)
    question = asking()
    check(len(question) == 1 and question[0][0] in ("alertdialog", "dialog") and "けしますか" in question[0][1]
          and question[0][2] and value() == "○",
          f"Enter on けす asks, in a dialog of the page that has the focus, and empties nothing yet ({question})")
    check(focused()[1] == "やめる", f"the focus is on the choice that keeps the table ({focused()})")
    if isinstance(b, Chromium):
        nodes = b.cdp("Accessibility.getFullAXTree")["nodes"]
        prop = lambda node, key: (node.get(key) or {}).get("value")  # noqa: E731
        asked = [prop(n, "name") for n in nodes if prop(n, "role") == "alertdialog" and not n.get("ignored")]
        focus = [prop(n, "name") for n in nodes if not n.get("ignored") and prop(n, "role") != "RootWebArea"
                 and any(p["name"] == "focused" and p["value"]["value"] for p in n.get("properties", []))]
        check(asked == ["表に書いたことを、ぜんぶけしますか。"] and focus == ["やめる"],
              f"a screen reader hears the question as an alert dialog, and the focused やめる ({asked}, {focus})")
    b.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
    wait_for(lambda: asking() == [], "Escape closes the question")
    check(value() == "○" and b.js("return document.getElementById('Table').open") and focused()[1] == "けす",
          f"Escape keeps the table, which stays open, and gives the focus back to けす ({focused()})")
    b.driver.switch_to.active_element.send_keys(Keys.SPACE)
    check(len(asking()) == 1, "Space on けす asks again")
    b.driver.switch_to.active_element.send_keys(Keys.TAB)
    check(focused()[1] == "ぜんぶけす", f"Tab goes to ぜんぶけす ({focused()})")
    b.driver.switch_to.active_element.send_keys(Keys.ENTER)
    wait_for(lambda: asking() == [], "ぜんぶけす closes the question")
    check(value() == "" and focused()[1] == "けす", f"and empties the table; the focus is on けす again ({focused()})")
    check(b.js("return window.asked") == 0, "the page's own question, never the browser's confirm()")


def table_header(b, site):
    b.set_viewport(1366, 768, ratio_of(b))
    load(b, url(site))
    press(b, "しらべよう")
    check(header_stays(b, "1366 x 768"), "at 1366 x 768 the table's rows scroll under its header")


def cells(b, name):
    """A row as shown: 線対称, the number of axes, 点対称."""
    return b.js("const r = [...document.querySelectorAll('#TableRows tr')].find(r => r.dataset.name === arguments[0]);"
                "return [r.querySelector('.line').dataset.value, r.querySelector('.axes').value,"
                " r.querySelector('.point').dataset.value];", name)


def cell_to(b, name, column, value):
    """One cell set as a pupil does: a mark pressed round to `value`, or a
    number chosen."""
    control = row_controls(b, name)[column]
    if column == 1:
        b.js("arguments[0].value = arguments[1]; arguments[0].dispatchEvent(new Event('change'))", control, value)
        return
    for _ in range(3):
        if b.js("return arguments[0].dataset.value", control) == value:
            return
        b.js("arguments[0].click()", control)


def open_table(b, site):
    load(b, url(site))
    press(b, "しらべよう")
    wait_for(lambda: b.js("return document.getElementById('Table').open"), "しらべよう opens the table")


def table_two_tabs(b, site):
    """The table open in two tabs: each shows what the other fills in as it
    happens, and one cell changed writes only that cell over what is kept;
    a cell changed in both holds the last change. What the page does not
    know under its key stays."""
    load(b, url(site))
    b.js("localStorage.setItem('quelmora.lesson.table', arguments[0])",
         json.dumps({"version": 1, "answers": {"五角形": {"line": "○"}, "正方形": {"line": "○", "note": "x"}}}))
    open_table(b, site)
    cell_to(b, "正方形", 1, "4")
    first, second = open_tab(b)
    try:
        open_table(b, site)
        check(cells(b, "正方形") == ["○", "4", ""], f"a second tab opens with the first's answers ({cells(b, '正方形')})")
        for name, row in (("正三角形", ["○", "3", "×"]), ("正五角形", ["○", "5", ""])):
            for column, value in enumerate(row):
                cell_to(b, name, column, value)
        b.driver.switch_to.window(first)
        wait_for(lambda: cells(b, "正三角形") == ["○", "3", "×"] and cells(b, "正五角形") == ["○", "5", ""],
                 "the first tab shows the second's answers", timeout=5)
        cell_to(b, "正方形", 2, "○")
        b.driver.switch_to.window(second)
        wait_for(lambda: cells(b, "正方形") == ["○", "4", "○"], "the second tab shows the first's", timeout=5)
        cell_to(b, "正方形", 1, "2")
        b.driver.switch_to.window(first)
        wait_for(lambda: cells(b, "正方形")[1] == "2", "the first tab shows a cell it had changed, changed again",
                 timeout=5)
        cell_to(b, "平行四辺形", 0, "×")
    finally:
        close_tab(b, first)
    open_table(b, site)
    got = {name: cells(b, name) for name in ("正方形", "正三角形", "正五角形", "平行四辺形")}
    check(got == {"正方形": ["○", "2", "○"], "正三角形": ["○", "3", "×"], "正五角形": ["○", "5", ""],
                  "平行四辺形": ["×", "", ""]},
          f"after a reload every cell holds what either tab entered last ({got})")
    kept = json.loads(b.js("return localStorage.getItem('quelmora.lesson.table')"))["answers"]
    check(kept["五角形"] == {"line": "○"} and kept["正方形"].get("note") == "x",
          f"and what the page does not know is kept as it was ({kept['五角形']}, {kept['正方形']})")
