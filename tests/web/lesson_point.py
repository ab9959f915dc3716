"""点対称 in the browser: the window's pixels, 対応する点 and its letters, the
centre, 180°回す, 写しを点線で, figures covering themselves at every pixel ratio."""

import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from web_test import STATES, check, Chromium, wait_for
from lesson_line import HELD, fold, keys, moved_shown
from lessonpage import (blacks, canvas, centre_dot, choose, control, label, load, mode, module_pixels, press,
    reds, said, url)


def parity(b, site):
    """With every option off, the canvas is index.html's, state for state."""
    for scale in (1, 1.745, 2.25):
        wanted = []
        load(b, url(site, "index.html"))
        b.js("Module._quelmora_set_scale(arguments[0])", scale)
        for state in STATES:
            b.go_to_state(state)
            wanted.append(module_pixels(b, "quelmora"))
        load(b, url(site))
        b.js("Module._lesson_set_scale(arguments[0])", scale)
        for state, want in zip(STATES, wanted):
            b.go_to_state(state)
            check(module_pixels(b, "lesson") == want, f"at scale {scale}, state {state}: the lesson page draws index.html's box")
    load(b, url(site))
    for state in STATES:
        b.go_to_state(state)
        check(canvas(b) == module_pixels(b, "lesson"), f"state {state}: the canvas shows the core's picture")
    b.click_js("Command7")
    check(label(b) == "0°", "a preset button sets the angle to 0°, as in the window")


# ---- Point symmetry ---------------------------------------------------------------

def correspondence(b, site):
    load(b, url(site))
    press(b, "対応する点")
    names = lambda: b.js("return [...document.querySelectorAll('#Labels span')]"  # noqa: E731
                         ".map(s => [s.textContent, s.className, s.getBoundingClientRect()])")
    shown = names()
    check(sorted(n for n, c, _ in shown if c == "figure") == sorted("アイウエオカ")
          and sorted(n for n, c, _ in shown if c == "copy") == sorted("アイウエオカ"),
          "対応する点: the six vertices are named ア to カ, in red on the figure and in black on the copy")
    b.click_js("Command1", 30)
    check(label(b) == "180°", "30 clicks on ↓●↑ show 180°")
    shown = names()

    def centre(r):
        return (r["left"] + r["width"] / 2, r["top"] + r["height"] / 2)
    black_a = centre(next(r for n, c, r in shown if n == "ア" and c == "copy"))
    nearest = min((n for n, c, r in shown if c == "figure"),
                  key=lambda n: sum((p - q) ** 2 for p, q in zip(centre(next(r for m, c, r in shown
                                                                         if m == n and c == "figure")), black_a)))
    check(nearest == "エ", f"at 180° the copy's ア lies at the figure's エ ({nearest})")
    b.click_js("Command1", 30)
    b.click_js("Command1", 30)
    check(label(b) == "540°", "at 540° too")
    press(b, "対応する点")
    check(names() == [], "off again, the names are gone")
    # The joining lines through the centre are drawn at odd multiples of
    # 180° only; the names are the page's text, not the canvas's.
    plain = canvas(b)
    press(b, "対応する点")
    check(canvas(b) != plain, "at 540° each vertex is joined to its partner through the centre")
    b.click_js("Command1")
    joined = canvas(b)
    press(b, "対応する点")
    check(canvas(b) == joined and len(names()) == 0, "at 546° there is nothing to join")
    press(b, "対応する点")
    check(len(names()) == 12, "the names stay at every angle")

    # 円: eight points a pupil can read, not a join for every degree.
    load(b, url(site))
    press(b, "対応する点")
    choose(b, "円")
    b.click_js("Command1", 30)
    eight = sorted("アイウエオカキク")
    shown = names()
    check(sorted(n for n, c, _ in shown if c == "figure") == eight
          and sorted(n for n, c, _ in shown if c == "copy") == eight,
          "円 at 180°: eight points on it are named ア to ク, on the figure and on the copy")
    width, _, data = canvas(b)
    blue = sum(1 for i in range(0, len(data), 4) if data[i:i + 4] == GUIDE)
    disc = 3.14159 * (30 * 49.75 / 15 * width / 400) ** 2
    check(0 < blue < disc / 4, f"and four joins, not a blue disc ({blue} blue pixels, the disc {disc:.0f})")
    mode(b, "line")
    check(sorted(n for n, c, _ in names() if c == "figure") == eight, "in 線対称 too, eight named points")


# The joins' colour, as the canvas holds it.
GUIDE = bytes((0x00, 0x50, 0xC0, 0xFF))


# N in figure units, y up: its inner corners エ and ケ sit at the far ends
# of narrow notches.
N = [(-20, 25), (-20, -25), (-8, -25), (-8, 0), (8, -25), (20, -25), (20, 25), (8, 25), (8, 0), (-8, 25)]


def letters(b, site):
    """Each of N's red letters as the page shows it: within two of its own
    heights of its corner, and nearer it than any other corner."""
    load(b, url(site))
    press(b, "対応する点")
    choose(b, "N")

    def seen(what):
        # The letters where the page shows them, and N's corners there, in
        # CSS pixels from the letters' box; a unit is the core's letter
        # radius, 2.3 units, over the page's pixel ratio.
        shown = b.js("""
            const box = document.getElementById('Labels').getBoundingClientRect();
            const spans = [...document.querySelectorAll('#Labels span.figure')];
            const ratio = Module._lesson_label_x(0) / parseFloat(spans[0].style.left);
            const unit = Module._lesson_label_radius() / 2.3 / ratio;
            return [unit, 1 / ratio, spans.map(s => {
                const r = s.getBoundingClientRect();
                return [s.textContent, r.left + r.width / 2 - box.left, r.top + r.height / 2 - box.top, r.height];
            })];""")
        unit, border, spans = shown
        check(len(spans) == len(N), f"{what}: N's ten corners are named ({len(spans)})")
        corners = [(border + (60 + x) * unit, border + (40 - y) * unit) for x, y in N]
        astray = []
        for k, (name, x, y, height) in enumerate(spans):
            far = [((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 for cx, cy in corners]
            if far[k] > 2 * height + 1 or far[k] != min(far):
                astray.append(f"{name} {far[k]:.1f} px from its corner, {height:.1f} px tall,"
                              f" {min(far):.1f} px from the nearest")
        check(astray == [], f"{what}: every red letter within two of its heights of its corner,"
                            f" nearer it than any other ({'; '.join(astray)})")

    seen("N at 0°")
    b.click_js("Command1", 15)
    seen("N at 90°")
    b.click_js("Command1", 15)
    seen("N at 180°")
    mode(b, "line")
    fold(b)
    seen("N folded over the level axis")
    for _ in range(10):
        press(b, "軸を左に回す")
    seen("N folded, the axis at 15°")


def centre(b, site):
    load(b, url(site))
    dot = centre_dot(b)
    b.click_js("Command1", 30)
    check(reds(b) == dot, "at 180° about the centre the start figure is covered: only the centre dot is red")
    xs = [x for x, _ in dot]
    ys = [y for _, y in dot]
    cx, cy = (min(xs) + max(xs) + 1) / 2, (min(ys) + max(ys) + 1) / 2
    box = b.rect("Picture1")
    width = canvas(b)[0]
    to_css = box[2] / width
    picture = b.driver.find_element("id", "Picture1")
    ActionChains(b.driver).move_to_element_with_offset(
        picture, cx * to_css - box[2] / 2, cy * to_css - box[3] / 2).click_and_hold().move_by_offset(
        30, 10).release().perform()
    moved = reds(b)
    check(label(b) == "180°" and len(moved) > len(dot) * 5,
          "dragged with the mouse, the centre moves: at 180° about it the figure shows in red")
    check(moved_shown(b, "ResetCentre", "CentreMoved")[:2] == [True, True],
          "the panel says the centre is moved, and 中心をもどす acts")
    b.click_js("Command5")
    check(label(b) == "0°" and reds(b) == dot and moved_shown(b, "ResetCentre", "CentreMoved")[:2] == [False, False],
          "a figure starts about its own centre, at 0°")
    b.click_js("Command3")
    b.click_js("Command1", 30)
    picture.click()
    for _ in range(3):
        b.driver.switch_to.active_element.send_keys(Keys.ARROW_RIGHT)
    check(label(b) == "198°" and not moved_shown(b, "ResetCentre", "CentreMoved")[0],
          f"with the box focused, → turns as ↓●↑ until the centre is taken hold of ({label(b)})")
    keys(b, Keys.ARROW_LEFT, Keys.ARROW_LEFT, Keys.ARROW_LEFT, Keys.ENTER)
    check(label(b) == "180°" and said(b) == "中心" + HELD, f"Enter takes hold of the centre, said ({said(b)})")
    keys(b, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
    check(label(b) == "180°" and len(reds(b)) > len(dot) * 5 and said(b) == "中心 右に 3",
          "held, the arrow keys move the centre, not the angle, and say where")
    b.js("document.getElementById('Figure').focus()")
    check(said(b) == "中心をはなしました", f"leaving the box lets go, said ({said(b)})")
    press(b, "中心をもどす")
    check(reds(b) == dot and said(b) == "中心をもとの位置にもどしました", "and 中心をもどす puts it back")
    if isinstance(b, Chromium):
        x, y = box[0] + cx * to_css, box[1] + cy * to_css
        b.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        for step in range(1, 6):
            b.cdp("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": x + 6 * step, "y": y}])
        b.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        wait_for(lambda: len(reds(b)) > len(dot) * 5, "a finger drags the centre")
        check(b.js("return scrollX === 0 && scrollY === 0 && visualViewport.scale === 1"),
              "dragging with a finger neither scrolls nor zooms the page")


def play(b, site):
    load(b, url(site))
    b.click_js("Command1", 5)
    press(b, "180°回す")
    seen = set()
    wait_for(lambda: seen.add(label(b)) or label(b) == "210°", "the play reaches 30° + 180°")
    check(len(seen) >= 5, f"each step is shown on the way ({len(seen)} angles seen)")
    time.sleep(0.5)
    check(label(b) == "210°", "and stops there")
    press(b, "180°回す")
    wait_for(lambda: label(b) not in ("210°", "216°"), "pressed again it plays again")
    press(b, "180°回す")
    stopped = label(b)
    time.sleep(0.5)
    check(label(b) == stopped, f"pressed while playing, it stops at the step reached ({stopped})")
    press(b, "180°回す")
    b.click_js("Command1")
    stopped = label(b)
    time.sleep(0.5)
    check(label(b) == stopped, "any other button stops the play too")
    b.click_js("Command3")
    b.click_js("Command1", 160)
    press(b, "180°回す")
    wait_for(lambda: label(b) == "996°", "the play near the limit reaches 996°")
    time.sleep(0.5)
    check(label(b) == "996°", "the play stops at 996°, as ↓●↑ does")


def dashed(b, site):
    load(b, url(site))
    b.click_js("Command1", 5)
    solid = blacks(b)
    press(b, "写しを点線で")
    check(b.js("return arguments[0].getAttribute('aria-pressed')", control(b, "写しを点線で")) == "true"
          and blacks(b) < solid * 0.9, "写しを点線で draws the copy dashed")
    press(b, "写しを点線で")
    check(blacks(b) == solid, "pressed again, solid as before")


def coincidence(b, site):
    """No red but the centre dot where a figure falls on itself, at this
    browser's pixel ratio: a few figures; the core's tests take them all."""
    load(b, url(site))
    dot = centre_dot(b)
    for name, clicks in (("正六角形", 10), ("正八角形", 15), ("H", 30), ("平行四辺形", 30)):
        choose(b, name)
        b.click_js("Command1", clicks)
        check(reds(b) == dot, f"at {b.ratio}: the {name} turned by {clicks * 6}° covers itself")
    mode(b, "line")
    choose(b, "正六角形")
    for _ in range(20):
        press(b, "軸を左に回す")
    fold(b)
    check(label(b) == "軸 30°" and reds(b) - dot == set(),
          f"at {b.ratio}: the hexagon's reflection in its axis at 30° covers it ({label(b)})")
