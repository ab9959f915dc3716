"""自分の図形 in the browser: a figure drawn by clicks, taps and keys, refused
with its reason, examined, in the chooser, kept after a reload."""

import json
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from web_test import check, Chromium, wait_for
from lessonpage import (GUIDE, RED, canvas, close_tab, console_errors, label, load, mode, open_tab, press, reds, said,
                        url)

KEY = "quelmora.lesson.myfigure"
ON_SIDE = "辺のとちゅうの点は、頂点ではありません。"
# The catalogue's figures: the chooser has one more with the pupil's own.
CATALOGUE = 25


def result(b):
    """The sentence as seen, without the readings in ruby."""
    return b.js("const c = document.getElementById('OwnResult').cloneNode(true);"
                "for (const rt of c.querySelectorAll('rt')) rt.remove();"
                "return c.textContent")


def instruction(b):
    """What the panel says to do, as seen."""
    return b.js("const e = [...document.querySelectorAll('#OwnInstruction, #OwnMade')].find(e => !e.hidden);"
                "const c = e.cloneNode(true); for (const rt of c.querySelectorAll('rt')) rt.remove();"
                "return c.textContent")


def chooser(b):
    return b.js("return [...document.getElementById('Figure').options].map(o => o.textContent)")


def unfocus(b):
    b.js("document.activeElement.blur()")


def grid_point(b, gx, gy):
    """Where the grid dot is on the page, in CSS pixels from the box's
    middle, as ActionChains aims."""
    box = b.rect("Picture1")
    to_css = box[2] / canvas(b)[0]
    x, y = b.js("return [Module._lesson_grid_x(arguments[0]), Module._lesson_grid_y(arguments[1])]", gx, gy)
    return x * to_css - box[2] / 2, y * to_css - box[3] / 2


def click(b, gx, gy, off=0):
    """A click of the mouse near the dot: `off` CSS pixels right and up."""
    x, y = grid_point(b, gx, gy)
    picture = b.driver.find_element("id", "Picture1")
    ActionChains(b.driver).move_to_element_with_offset(picture, x + off, y - off).click().perform()


def draw(b, dots):
    """The dots tapped in order, quickly, as pointer events on the box."""
    b.js("""
        const c = document.getElementById('Picture1'), r = c.getBoundingClientRect();
        for (const [gx, gy] of arguments[0]) {
            const x = r.left + Module._lesson_grid_x(gx) * r.width / c.width;
            const y = r.top + Module._lesson_grid_y(gy) * r.height / c.height;
            c.dispatchEvent(new PointerEvent('pointerdown', { clientX: x, clientY: y, button: 0, pointerId: 1,
                                                              bubbles: true }));
        }""", [list(d) for d in dots])


def red_at(b, gx, gy):
    width, _, data = canvas(b)
    x, y = b.js("return [Module._lesson_grid_x(arguments[0]), Module._lesson_grid_y(arguments[1])]", gx, gy)
    i = (int(y) * width + int(x)) * 4
    return data[i:i + 4] == RED


def guides(b):
    _, _, data = canvas(b)
    return sum(1 for i in range(0, len(data), 4) if data[i:i + 4] == GUIDE)


def asking(b):
    """The question of やりなおす, if open: its role, words and whether it
    has the focus."""
    return b.js("const d = document.getElementById('OwnClearAsk');"
                "return d && d.open ? [d.getAttribute('role'), d.textContent.replace(/\\s+/g, ''),"
                " d.contains(document.activeElement)] : null")


def answer(b, words):
    """The question of やりなおす answered by the button that shows `words`."""
    b.js("[...document.querySelectorAll('#OwnClearAsk button')].find(e => e.textContent === arguments[0]).click()",
         words)


def clear_own(b):
    """やりなおす, and, where it asks, けす."""
    press(b, "やりなおす")
    if asking(b):
        answer(b, "けす")
    wait_for(lambda: asking(b) is None and label(b) == "頂点 0", "やりなおす clears the figure")


def kept_corners(b):
    stored = b.js("return localStorage.getItem(arguments[0])", KEY)
    return stored and json.loads(stored).get("corners")


def fresh(b, site):
    load(b, url(site))
    b.js("localStorage.clear()")
    load(b, url(site))


def myfigure(b, site):
    b.set_viewport(1366, 768, getattr(b, "ratio", 1))
    fresh(b, site)
    mode(b, "myfigure")
    check(label(b) == "頂点 0" and result(b) == "", f"自分の図形 begins with no corner ({label(b)})")
    press(b, "しらべる")
    check(result(b).startswith("まだ 点をおいていません。"), f"しらべる with nothing drawn says so ({result(b)})")

    # Closed with two corners: refused, and said why.
    click(b, -4, -2, 5)
    click(b, 2, -2, -5)
    click(b, -4, -2)
    check(label(b) == "頂点 2" and result(b) == "頂点が3つ以上ないと、図形になりません。",
          f"closed at two corners, it is refused with a sentence ({label(b)}, {result(b)})")
    click(b, 4, 2)
    check(label(b) == "頂点 3" and result(b) == "", "a corner placed takes the sentence away")
    drawn = canvas(b)
    # From (4, 2) to (0, -4) the side would cross the first.
    click(b, 0, -4)
    check(result(b) == "辺が交わっています。" and label(b) == "頂点 3" and canvas(b) == drawn,
          f"a side that crosses another is refused, nothing drawn ({result(b)})")
    check("辺が交わっています" in said(b), f"and said ({said(b)})")
    click(b, -2, 2)
    press(b, "しらべる")
    check(result(b).startswith("まだ 図形になっていません。"), f"しらべる before it is closed says so ({result(b)})")

    # Another mode visited mid-drawing: the drawing is kept.
    unfocus(b)
    drawn = canvas(b)
    mode(b, "point")
    check(chooser(b)[-1] != "自分の図形", "not closed, it is not in the chooser")
    mode(b, "construction")
    mode(b, "myfigure")
    unfocus(b)
    check(canvas(b) == drawn and label(b) == "頂点 4", "after 点対称 and 作図 the drawing is as it was")
    check(not reds(b), "the corners and sides are black while it is open")

    check(instruction(b).startswith("点をじゅんにおして"), f"open, the panel says how to draw ({instruction(b)})")
    click(b, -4, -2)
    check(reds(b) and label(b) == "頂点 4", "the first corner tapped again closes the figure, red")
    check(instruction(b) == "図形ができました。「しらべる」で、線対称か点対称かしらべましょう。",
          f"and the panel says what to do next ({instruction(b)})")
    check(len(chooser(b)) == CATALOGUE + 1 and chooser(b)[-1] == "自分の図形",
          f"and it is the chooser's last figure ({chooser(b)[-3:]})")
    click(b, -4, -2)
    check(result(b).startswith("図形はもうできています。"), f"the first corner tapped again after that says so ({result(b)})")
    press(b, "しらべる")
    check(result(b) == "線対称ではありません。点対称です。", f"しらべる finds a parallelogram point symmetric ({result(b)})")
    unfocus(b)
    check(red_at(b, 0, 0) and guides(b) == 0, "its centre is shown, and no axis")
    kept = b.js("return JSON.parse(localStorage.getItem(arguments[0]))", KEY)
    check(kept == {"version": 1, "corners": "-4,-2;2,-2;4,2;-2,2"}, f"it is kept in the browser ({kept})")

    # Kept after a reload, and like any figure in 点対称.
    load(b, url(site))
    check(chooser(b)[-1] == "自分の図形", "after a reload it is still in the chooser")
    b.js("const s = document.getElementById('Figure'); s.value = String(s.options.length - 1);"
         "s.dispatchEvent(new Event('change'));")
    b.click_js("Command1", 30)
    # The centre dot, 2 units round the box's middle: a grid step is 5.
    x, y, step = b.js("return [Module._lesson_grid_x(0), Module._lesson_grid_y(0),"
                      " Module._lesson_grid_x(1) - Module._lesson_grid_x(0)]")
    stray = [p for p in reds(b) if abs(p[0] + 0.5 - x) > 0.6 * step or abs(p[1] + 0.5 - y) > 0.6 * step]
    check(label(b) == "180°" and stray == [] and "ぴったり重なっています" in said(b),
          f"in 点対称, turned 180°, it covers itself: only the centre dot is red ({len(stray)})")
    mode(b, "line")
    check(b.js("return document.getElementById('Figure').selectedOptions[0].textContent") == "自分の図形",
          "線対称 shows it too")
    mode(b, "myfigure")
    check(label(b) == "頂点 4" and b.js("return Module._lesson_myfigure_closed()") == 1,
          "after the reload 自分の図形 shows it closed")

    # ひとつもどす opens it; the chooser keeps it until やりなおす.
    press(b, "ひとつもどす")
    check(not reds(b) and chooser(b)[-1] == "自分の図形" and instruction(b).startswith("点をじゅんにおして"),
          "ひとつもどす opens it, black; the chooser keeps it")
    press(b, "ひとつもどす")
    check(label(b) == "頂点 3", "ひとつもどす again takes the last corner away")
    clear_own(b)
    check(label(b) == "頂点 0" and len(chooser(b)) == CATALOGUE, "やりなおす clears it, and the chooser's entry")
    check(b.js("return localStorage.getItem(arguments[0])", KEY) is None, "and what the browser kept")
    mode(b, "line")
    check(b.js("return document.getElementById('Figure').value") == "0",
          "線対称, which showed it, shows the start figure")
    load(b, url(site))
    check(len(chooser(b)) == CATALOGUE, "after a reload it stays gone")

    # The keys: the arrows move the cursor from the middle, Space places.
    mode(b, "myfigure")
    b.js("document.getElementById('Picture1').focus()")
    at = (0, 0)
    for gx, gy in ((0, 0), (4, 0), (0, 4), (0, 0)):
        for _ in range(abs(gx - at[0])):
            b.driver.switch_to.active_element.send_keys(Keys.ARROW_RIGHT if gx > at[0] else Keys.ARROW_LEFT)
        for _ in range(abs(gy - at[1])):
            b.driver.switch_to.active_element.send_keys(Keys.ARROW_UP if gy > at[1] else Keys.ARROW_DOWN)
        b.driver.switch_to.active_element.send_keys(Keys.SPACE)
        at = (gx, gy)
    check(label(b) == "頂点 3" and reds(b), "a figure drawn with the arrow keys and Space is closed")
    press(b, "しらべる")
    check(result(b) == "線対称です。対称の軸は 1 本です。点対称ではありません。",
          f"しらべる finds the right triangle's one axis ({result(b)})")
    unfocus(b)
    check(guides(b) > 0, "its axis is drawn")
    b.click_js("Command3")
    check(label(b) == "頂点 3" and "使いません" in said(b), f"the window's buttons say they do nothing here ({said(b)})")
    clear_own(b)


def stored(b, site):
    """Whatever is kept under the page's key, a figure is taken only if it
    is one of the grid; anything else is left as it is, with no error, and
    自分の図形 says it could not be read."""
    if isinstance(b, Chromium):
        console_errors(b)
    good = json.dumps({"version": 1, "corners": "0,0;4,0;0,3"})
    corrupt = ["{not json", "[1, 2]", "null", '"0,0;4,0;0,3"', json.dumps({"version": 2, "corners": "0,0;4,0;0,3"}),
               json.dumps({"version": 1, "corners": 42}), json.dumps({"version": 1}),
               json.dumps({"version": 1, "corners": "0,0;4,4;4,0;0,4"}),
               json.dumps({"version": 1, "corners": "0,0;99,0;0,3"}),
               json.dumps({"version": 1, "corners": "0,0;4,0"}),
               json.dumps({"version": 1, "corners": "0,0;4,0;0,3\u0000;5,5"}),
               json.dumps({"version": 1, "corners": "0,0;" * 5000 + "0,3"}),
               json.dumps({"version": 1, "corners": "<img src=x onerror=alert(1)>"}),
               json.dumps({"version": 1, "corners": "０,０;４,０;０,３"})]
    for value in [good] + corrupt:
        load(b, url(site))
        b.js("localStorage.setItem(arguments[0], arguments[1])", KEY, value)
        load(b, url(site))
        taken = value == good
        count = CATALOGUE + 1 if taken else CATALOGUE
        check(len(chooser(b)) == count, f"kept {value[:40]!r}: {'taken' if taken else 'ignored'} ({len(chooser(b))})")
        mode(b, "myfigure")
        check(label(b) == ("頂点 3" if taken else "頂点 0"), f"and 自分の図形 shows it so ({label(b)})")
        check(("読みこめませんでした" in result(b)) != taken,
              f"{'' if taken else 'not '}taken, 自分の図形 {'says nothing of it' if taken else 'says it could not be read'}"
              f" ({result(b)})")
        if not taken:
            draw(b, [(0, 0), (4, 0)])
            clear_own(b)
            check(b.js("return localStorage.getItem(arguments[0])", KEY) == value,
                  "what could not be read stays kept as it was, through a figure begun and cleared")
    if isinstance(b, Chromium):
        errors = console_errors(b)
        check(errors == [], f"none of them is an error ({errors})")
    b.js("localStorage.clear()")


def touch_myfigure(b, site):
    """An iPad: a finger near the dots draws a figure, and closes it."""
    b.set_viewport(820, 1180, b.ratio, mobile=True)
    b.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    fresh(b, site)
    mode(b, "myfigure")
    box = b.rect("Picture1")

    def touch(gx, gy):
        x, y = grid_point(b, gx, gy)
        point = {"x": box[0] + box[2] / 2 + x + 10, "y": box[1] + box[3] / 2 + y - 10}
        b.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        b.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    for gx, gy in ((-3, -2), (3, -2), (3, 2), (-3, 2), (-3, -2)):
        touch(gx, gy)
    wait_for(lambda: label(b) == "頂点 4", "four corners touched")
    press(b, "しらべる")
    check(result(b) == "線対称です。対称の軸は 2 本です。点対称でもあります。",
          f"at {b.ratio}: a rectangle drawn by touch has two axes and a centre ({result(b)})")
    check(b.js("return scrollX === 0 && scrollY === 0 && visualViewport.scale === 1"),
          "touching the box neither scrolls nor zooms the page")
    clear_own(b)
    b.cdp("Emulation.setTouchEmulationEnabled", enabled=False)


def myfigure_asks(b, site):
    """やりなおす asks before it takes away the chooser's figure, maybe a
    lesson's work: やめる (where the focus is) or Escape keeps it; with no
    figure made yet it starts again at once."""
    b.set_viewport(1366, 768, getattr(b, "ratio", 1))
    fresh(b, site)
    mode(b, "myfigure")
    draw(b, [(-3, -2), (3, -2), (0, 3), (-3, -2)])
    load(b, url(site))
    mode(b, "myfigure")
    for how in ("やめる", "Escape"):
        press(b, "やりなおす")
        question = asking(b)
        check(question and question[0] == "alertdialog" and "けしますか" not in question[1]
              and "かき直しますか" in question[1] and question[2] and label(b) == "頂点 3",
              f"やりなおす on last lesson's figure asks first, in the page, and clears nothing yet ({question})")
        if how == "Escape":
            b.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        else:
            check(b.js("return document.activeElement.textContent") == "やめる", "the focus is on やめる")
            answer(b, "やめる")
        wait_for(lambda: asking(b) is None, f"{how} closes the question")
        check(label(b) == "頂点 3" and chooser(b)[-1] == "自分の図形" and kept_corners(b) == "-3,-2;3,-2;0,3"
              and b.js("return document.activeElement.id") == "OwnClear",
              f"{how} keeps the figure, in the chooser and the browser; the focus is on やりなおす again")
    press(b, "やりなおす")
    answer(b, "けす")
    check(label(b) == "頂点 0" and len(chooser(b)) == CATALOGUE and kept_corners(b) is None,
          "けす clears it, from the chooser and the browser")
    draw(b, [(0, 0), (4, 0)])
    press(b, "やりなおす")
    check(asking(b) is None and label(b) == "頂点 0", "with no figure made, やりなおす starts again at once")


def myfigure_two_tabs(b, site):
    """自分の図形 in two tabs: a figure being drawn in one stays when the
    other closes one, which becomes the chooser's there too, and it is
    said; the newest figure closed is the one kept; a figure cleared in one
    is cleared in the other that showed it."""
    b.set_viewport(1366, 768, getattr(b, "ratio", 1))
    fresh(b, site)
    mode(b, "myfigure")
    draw(b, [(-4, -3), (4, -3), (4, 3)])
    first, second = open_tab(b)
    try:
        load(b, url(site))
        mode(b, "myfigure")
        draw(b, [(-2, -2), (2, -2), (2, 2), (-2, 2), (-2, -2)])
        b.driver.switch_to.window(first)
        wait_for(lambda: chooser(b)[-1] == "自分の図形", "the first tab's chooser has the second's figure", timeout=5)
        check(label(b) == "頂点 3" and b.js("return Module._lesson_myfigure_closed()") == 0
              and "ほかのタブで" in result(b) and "そのまま" in result(b),
              f"the figure being drawn there stays, and it is said ({label(b)}, {result(b)})")
        draw(b, [(-4, 3), (-4, -3)])
        check(kept_corners(b) == "-4,-3;4,-3;4,3;-4,3", f"closed, the first tab's figure is kept ({kept_corners(b)})")
        b.driver.switch_to.window(second)
        wait_for(lambda: b.js("return Module._lesson_myfigure_closed()") == 1 and label(b) == "頂点 4"
                 and "ほかのタブで" in result(b), "the second tab shows it, and says so", timeout=5)
        check(b.js("return Module.UTF8ToString(Module._lesson_myfigure_kept())") == "-4,-3;4,-3;4,3;-4,3",
              "as its chooser's figure")
        clear_own(b)
        b.driver.switch_to.window(first)
        wait_for(lambda: label(b) == "頂点 0" and len(chooser(b)) == CATALOGUE and "けされました" in result(b),
                 "cleared in the second tab, the figure the first showed is cleared there too, and it is said",
                 timeout=5)
    finally:
        close_tab(b, first)
    load(b, url(site))
    check(len(chooser(b)) == CATALOGUE and kept_corners(b) is None, "and after a reload nothing is kept")


def myfigure_dots_on_sides(b, site):
    """A dot where the sides go on straight is no corner: 「頂点 N」 counts
    the corners, and the tap that puts a dot on a side says so."""
    b.set_viewport(1366, 768, getattr(b, "ratio", 1))
    fresh(b, site)
    mode(b, "myfigure")
    for dot in ((-4, -2), (0, -2)):
        click(b, *dot)
    click(b, 4, -2)
    check(label(b) == "頂点 2" and result(b) == ON_SIDE, f"a dot on a side is no corner, and it says so ({label(b)}, {result(b)})")
    click(b, 0, 3)
    check(label(b) == "頂点 3" and result(b) == "", f"the next corner counts ({label(b)})")
    click(b, -4, -2)
    check(label(b) == "頂点 3" and said(b) == "図形ができました 頂点 3こ",
          f"a triangle with a dot on its base has 3 corners ({label(b)}, {said(b)})")


def myfigure_click_no_cursor(b, site):
    """A click on the box, which takes the focus with it, shows no keys'
    cursor, nor does the focus coming back to the box (from another window,
    or the print dialog): on the last corner the cursor would look like a
    second pick, and it would print on the sheet. Shift+Tab brings it."""
    b.set_viewport(1366, 768, getattr(b, "ratio", 1))
    fresh(b, site)
    mode(b, "myfigure")
    b.js("document.activeElement.blur()")
    click(b, 2, 1)
    clicked = guides(b)
    check(b.js("return document.activeElement.id") == "Picture1" and label(b) == "頂点 1",
          "a click on a dot places a corner, and the box has the focus")
    b.js("const p = document.getElementById('Picture1'); p.blur(); p.focus();")
    back = guides(b)
    b.js("document.activeElement.blur()")
    check(guides(b) == clicked == back,
          f"no cursor drawn for the click nor for the focus back ({clicked}, {back} helping-line pixels, "
          f"{guides(b)} unfocused)")
    # Back from the control after it in the page's order.
    b.js("const all = [...document.querySelectorAll('button, select, a[href], [tabindex]')]"
         ".filter(e => e.tabIndex >= 0 && e.getClientRects().length > 0);"
         "all[all.indexOf(document.getElementById('Picture1')) + 1].focus();")
    b.driver.switch_to.active_element.send_keys(Keys.SHIFT + Keys.TAB)
    wait_for(lambda: b.js("return document.activeElement.id") == "Picture1", "Shift+Tab reaches the box", timeout=2)
    check(guides(b) > clicked, "the keys' cursor shows when the keys bring the focus")


def touch_myfigure_phone(b, site):
    """A phone by touch: its dots closer than a finger is wide. The dot
    under the finger is shown large while the finger is down; slid to the
    next dot and lifted there, the corner is placed where it was lifted."""
    b.set_viewport(414, 896, b.ratio, mobile=True)
    b.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    fresh(b, site)
    mode(b, "myfigure")
    box = b.rect("Picture1")
    step = grid_point(b, 1, 0)[0] - grid_point(b, 0, 0)[0]
    check(step < 20, f"the dots are {step:.1f} CSS pixels apart")

    def at(gx, gy):
        x, y = grid_point(b, gx, gy)
        return {"x": box[0] + box[2] / 2 + x, "y": box[1] + box[3] / 2 + y}

    def slide(start, end):
        b.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[at(*start)])
        down = guides(b)
        placed = label(b)
        b.cdp("Input.dispatchTouchEvent", type="touchMove", touchPoints=[at(*end)])
        time.sleep(0.1)
        b.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        return down, placed

    down, placed = slide((0, 0), (1, 0))
    check(placed == "頂点 0" and down > 0, f"at {b.ratio}: the finger down places nothing yet, and shows the dot "
          f"under it large ({placed}, {down} pixels)")
    check(label(b) == "頂点 1" and guides(b) < down, f"at {b.ratio}: lifted, the corner is placed ({label(b)})")
    slide((3, 0), (4, 0))
    slide((4, 2), (4, 3))
    slide((0, 1), (1, 0))
    kept = b.js("return Module.UTF8ToString(Module._lesson_myfigure_kept())")
    check(kept == "1,0;4,0;4,3", f"at {b.ratio}: each corner where the finger was lifted, closed on the first ({kept})")
    check(b.js("return scrollX === 0 && scrollY === 0 && visualViewport.scale === 1"),
          "sliding on the box neither scrolls nor zooms the page")
    b.cdp("Emulation.setTouchEmulationEnabled", enabled=False)
