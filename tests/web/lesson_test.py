#!/usr/bin/python3
"""The lesson page in a real browser.

    lesson_test.py chromium|webkit SITE

Serves SITE from a server of its own on 127.0.0.1 and drives headless
Chromium, or WebKitGTK's MiniBrowser on an Xvfb of its own. Every control is
found by its visible text, as a teacher's worksheet names it. Every process
it starts is ended by its id, also on failure.
"""

import math
import os
import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from web_test import STATES, Chromium, Failed, WebKit, check, run_test, screen_shows_canvas, wait_for

RED = bytes((255, 0, 0, 255))
BLACK = bytes((0, 0, 0, 255))
# The helping lines': the axis, the rings, the crosses on wrong lines.
GUIDE = bytes((0, 80, 192, 255))

# The page's text as seen, without the readings in ruby.
SEEN = """
    const seen = function (e) {
        const c = e.cloneNode(true);
        for (const rt of c.querySelectorAll('rt')) rt.remove();
        return c.textContent.replace(/\\s+/g, '');
    };
"""

MODES = {"point": "点対称", "line": "線対称", "construction": "作図"}
POINT = ["図形", "対応する点", "写しを点線で", "180°回す", "中心をもどす", "しらべよう"]
LINE = ["図形", "対応する点", "写しを点線で", "軸を左に回す", "軸を右に回す", "折る", "しらべよう"]
CONSTRUCTION = ["まえの問題", "つぎの問題", "ひとつもどす", "やりなおす", "たしかめる", "しらべよう"]


def url(site, page="lesson.html"):
    return site.url + page


def load(b, address):
    b.driver.get(address)
    wait_for(lambda: b.js("return document.getElementById('Label2').textContent === '0°'"
                          " && document.fonts.status === 'loaded' && typeof Module !== 'undefined'"
                          " && Module.calledRun && (document.getElementById('Figure') === null"
                          "     || document.getElementById('Figure').options.length === 15)"),
             "the page has started")


def control(b, text):
    """The button, radio or select a pupil sees as `text`: a label names its
    control."""
    element = b.js(SEEN + """
        const want = arguments[0];
        for (const e of document.querySelectorAll('button, label, a')) {
            if (seen(e) !== want || e.closest('[hidden]')) continue;
            if (e.tagName === 'LABEL') return e.control;
            return e;
        }
        return null;""", text)
    if element is None:
        raise Failed(f"no control shows 「{text}」")
    return element


def press(b, text):
    element = control(b, text)
    b.js("arguments[0].click()", element)


def mode(b, name):
    press(b, MODES[name])
    wait_for(lambda: b.js("return document.body.dataset.mode") == name, f"the page is in {MODES[name]}")


def label(b):
    return b.js("return document.getElementById('Label2').textContent")


def canvas(b):
    return b.canvas()


def reds(b):
    """Where red shows on the canvas."""
    width, _, data = canvas(b)
    return {(i // 4 % width, i // 4 // width) for i in range(0, len(data), 4) if data[i:i + 4] == RED}


def blacks(b):
    _, _, data = canvas(b)
    return sum(1 for i in range(0, len(data), 4) if data[i:i + 4] == BLACK)


def module_pixels(b, prefix):
    """The core's own picture, straight from the program's memory."""
    import base64
    width, height, data = b.js(f"""
        const w = Module._{prefix}_width(), h = Module._{prefix}_height();
        const d = Module.HEAPU8.subarray(Module._{prefix}_pixels(), Module._{prefix}_pixels() + w * h * 4);
        let s = '';
        for (let i = 0; i < d.length; i += 0x8000)
            s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
        return [w, h, btoa(s)];""")
    return width, height, base64.b64decode(data)


def settle(b, what, timeout=20):
    """Until the canvas stops changing: a play or a fold has ended."""
    last = [None]

    def still():
        now = canvas(b)
        if now == last[0]:
            return True
        last[0] = now
        time.sleep(0.3)
        return False
    wait_for(still, what, timeout)


# ---- The page -----------------------------------------------------------------

def page(b, site):
    load(b, url(site))
    check(b.driver.title == "点対称の学習 - Quelmora" and b.js("return document.documentElement.lang") == "ja",
          "the title is 点対称の学習 - Quelmora, in Japanese")
    for name, texts in (("point", POINT), ("line", LINE), ("construction", CONSTRUCTION)):
        mode(b, name)
        for text in texts:
            element = control(b, text)
            tag = b.js("return arguments[0].tagName", element)
            check(tag in ("BUTTON", "INPUT", "SELECT"), f"{MODES[name]}: 「{text}」 is a real control ({tag})")
        small = b.js("""
            return [...document.querySelectorAll('#Panel button, #Panel select, #Panel input, #Panel a')]
                .filter(e => !e.closest('[hidden]'))
                .map(e => { const r = (e.type === 'radio' ? e.parentElement : e).getBoundingClientRect();
                            return [e.id || e.value || e.textContent, r.width, r.height]; })
                .filter(([, w, h]) => w < 44 || h < 44);""")
        check(small == [], f"{MODES[name]}: every control of the panel is at least 44 x 44 ({small})")
    mode(b, "point")
    # A kanji not taught by grade 6 carries its reading.
    bare = b.js("""
        const out = [];
        const walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let n = walk.nextNode(); n; n = walk.nextNode()) {
            if (!n.parentElement.closest('#Panel, #Table') || n.parentElement.closest('ruby, script, .spoken-only'))
                continue;
            if (/[称軸]/.test(n.textContent)) out.push(n.textContent);
        }
        return out;""")
    check(bare == [], f"称 and 軸 carry ruby wherever the panel shows them ({bare})")


def fits(b, site, width, height, ratio):
    b.set_viewport(width, height, ratio)
    load(b, url(site))
    where = f"{width} x {height}"
    for name in MODES:
        mode(b, name)
        box = b.js("""
            const d = document.documentElement;
            const r = id => { const e = document.getElementById(id).getBoundingClientRect();
                              return [e.left, e.top, e.right, e.bottom]; };
            return { scroll: [d.scrollWidth, d.scrollHeight, d.clientWidth, d.clientHeight],
                     window: r('Form1'), panel: r('Panel'),
                     controls: [...document.querySelectorAll('#Panel button, #Panel select, #Panel .switch')]
                         .filter(e => !e.closest('[hidden]'))
                         .map(e => { const c = e.getBoundingClientRect(); return [c.left, c.top, c.right, c.bottom]; }) };""")
        sw, sh, cw, ch = box["scroll"]
        check(sw <= cw and sh <= ch, f"{where}, {MODES[name]}: nothing scrolls ({sw} x {sh})")
        inside = lambda r: r[0] >= -0.01 and r[1] >= -0.01 and r[2] <= width + 0.01 and r[3] <= height + 0.01  # noqa: E731
        check(inside(box["window"]) and all(inside(c) for c in box["controls"]),
              f"{where}, {MODES[name]}: the window and every control of the panel are whole on the screen")
        w, p = box["window"], box["panel"]
        apart = w[2] <= p[0] + 0.01 or w[3] <= p[1] + 0.01
        check(apart, f"{where}: the panel is beside or below the window, not over it")
        check(all(c[0] >= w[2] - 0.01 or c[1] >= w[3] - 0.01 for c in box["controls"]),
              f"{where}, {MODES[name]}: no control covers the window")
    mode(b, "point")
    if isinstance(b, Chromium):
        x, y, _, _ = b.rect("Picture1")
        sx, sy = x * ratio, y * ratio
        # Within the browser's layout unit, a 64th of a CSS pixel: not every
        # whole device pixel is a whole number of those at 1.25 or 1.5. What
        # shows on the screen is then checked pixel for pixel.
        check(abs(sx - round(sx)) <= ratio / 64 and abs(sy - round(sy)) <= ratio / 64,
              f"{where} at {ratio}: the canvas lies on whole device pixels ({sx}, {sy})")
        _, differ = screen_shows_canvas(b, sx, sy)
        check(differ == 0, f"{where} at {ratio}: the screen shows the canvas pixel for pixel ({differ} differ)")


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

def centre_dot(b):
    """The red at 0°, where the copy covers the figure: the centre dot."""
    b.click_js("Command3")
    return reds(b)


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
    b.click_js("Command5")
    check(label(b) == "0°" and reds(b) != dot, "a preset keeps the moved centre and sets 0°")
    press(b, "中心をもどす")
    check(reds(b) == centre_dot(b), "中心をもどす puts the centre back")
    b.click_js("Command1", 30)
    picture.click()
    for _ in range(3):
        b.driver.switch_to.active_element.send_keys(Keys.ARROW_RIGHT)
    check(label(b) == "180°" and len(reds(b)) > len(dot) * 5,
          "with the box focused the arrow keys move the centre, not the angle")
    press(b, "中心をもどす")
    check(reds(b) == dot, "and 中心をもどす puts it back")
    if isinstance(b, Chromium):
        x, y = box[0] + cx * to_css, box[1] + cy * to_css
        b.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        for step in range(1, 6):
            b.cdp("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": x + 6 * step, "y": y}])
        b.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        wait_for(lambda: len(reds(b)) > len(dot) * 5, "a finger drags the centre")
        check(b.js("return scrollX === 0 && scrollY === 0 && visualViewport.scale === 1"),
              "dragging with a finger neither scrolls nor zooms the page")


def keys(b, site):
    load(b, url(site))
    body = b.driver.find_element("tag name", "body")
    b.js("document.activeElement.blur()")
    for _ in range(30):
        body.send_keys(Keys.PAGE_DOWN)
    check(label(b) == "180°", "PageDown, as a presenter's remote sends it, acts as ↓●↑")
    body.send_keys(Keys.PAGE_UP)
    check(label(b) == "174°", "PageUp acts as ↑●↓")
    body.send_keys(Keys.ARROW_RIGHT)
    check(label(b) == "180°", "→ acts as ↓●↑ where the box has no focus")
    description = b.js("return document.getElementById('Picture1-description').textContent")
    body.send_keys(Keys.HOME)
    check(label(b) == "0°" and b.js("return document.getElementById('Picture1-description').textContent")
          .split("。")[0] == description.split("。")[0], "Home sets the angle to 0, the figure kept")
    body.send_keys("3")
    check(b.js("return document.getElementById('Figure').selectedOptions[0].textContent") == "正方形",
          "3 shows the window's third preset, the square")


def remote(b, key, times=1):
    """A key as a presenter's remote sends it, to whatever has the focus."""
    for _ in range(times):
        ActionChains(b.driver).send_keys(key).perform()


def said(b):
    return b.js("return document.getElementById('Announcement').textContent")


def presenter_after_clicks(b, site):
    """The remote's keys work whatever the teacher clicked last."""
    load(b, url(site))
    switch = lambda name: b.driver.find_element(  # noqa: E731
        "xpath", f"//input[@name='mode'][@value='{name}']/following-sibling::span")
    ActionChains(b.driver).click(switch("line")).perform()
    wait_for(lambda: b.js("return document.body.dataset.mode") == "line", "線対称 clicked")
    remote(b, Keys.PAGE_DOWN)
    check(label(b) == "軸 1.5°", f"after 線対称 is clicked, PageDown turns the axis ({label(b)})")
    remote(b, Keys.ARROW_RIGHT, 2)
    check(label(b) == "軸 4.5°" and b.js("return document.body.dataset.mode") == "line",
          f"and → too, not the mode switch ({label(b)})")
    check(b.js("return getComputedStyle(document.querySelector('#Panel .hint')).display") != "none",
          "the panel says that ↓●↑ and ↑●↓ turn the axis in 線対称")
    check(b.js("return document.getElementById('Command1').getAttribute('aria-label')").startswith("軸を左に"),
          "and ↓●↑ is named so for a screen reader")
    ActionChains(b.driver).click(switch("point")).perform()
    wait_for(lambda: b.js("return document.body.dataset.mode") == "point", "点対称 clicked")
    remote(b, Keys.PAGE_DOWN, 2)
    check(label(b) == "12°", f"after 点対称 is clicked, PageDown turns the copy ({label(b)})")
    # A figure chosen with the mouse leaves the focus on the chooser.
    chooser = b.driver.find_element("id", "Figure")
    ActionChains(b.driver).click(chooser).perform()
    b.js("arguments[0].value = '2'; arguments[0].dispatchEvent(new Event('change'))", chooser)
    remote(b, Keys.ESCAPE)
    check(b.js("return document.activeElement.id") == "Figure", "the chooser keeps the focus")
    remote(b, Keys.PAGE_DOWN)
    check(label(b) == "6°" and b.js("return document.getElementById('Figure').value") == "2",
          f"after a figure is chosen, PageDown turns the copy and leaves the chooser on 正方形 ({label(b)})")
    remote(b, Keys.HOME)
    check(label(b) == "0°" and b.js("return document.getElementById('Figure').value") == "2",
          "Home sets the angle back, not the chooser")
    remote(b, "4")
    check(b.js("return document.getElementById('Figure').value") == "3", "4 shows the regular pentagon")
    # Moving through the modes with the keyboard keeps its arrows.
    b.js("document.querySelector('input[name=mode][value=point]').focus()")
    remote(b, Keys.TAB)
    ActionChains(b.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
    remote(b, Keys.ARROW_RIGHT)
    wait_for(lambda: b.js("return document.body.dataset.mode") == "line",
             "reached with the keyboard, → moves within the mode switches")

    ActionChains(b.driver).click(switch("construction")).perform()
    wait_for(lambda: b.js("return document.body.dataset.mode") == "construction", "作図 clicked")
    remote(b, Keys.PAGE_DOWN)
    check(label(b) == "問 2", f"in 作図, PageDown goes to the next task ({label(b)})")
    remote(b, "5")
    check(label(b) == "問 5", f"5 goes to task 5 ({label(b)})")
    remote(b, Keys.HOME)
    check(label(b) == "問 1", f"Home goes to the first task ({label(b)})")
    idle = b.js("return [...document.querySelectorAll('#Form1 button')]"
                ".map(e => e.getAttribute('aria-disabled') === 'true' && !!e.getAttribute('aria-describedby'))")
    check(all(idle) and len(idle) == 7, "in 作図 the window's seven buttons are shown as doing nothing, with a reason")
    b.click_js("Command1")
    check(label(b) == "問 1" and "作図では使いません" in said(b), f"pressed, one says so ({said(b)})")
    ActionChains(b.driver).click(switch("point")).perform()
    wait_for(lambda: b.js("return document.body.dataset.mode") == "point", "back to 点対称")
    check(b.js("return document.getElementById('Command1').getAttribute('aria-disabled')") is None,
          "back in 点対称 the window's buttons act again")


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
    settle(b, "the play near the limit has ended")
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


# ---- Line symmetry ---------------------------------------------------------------

def choose(b, name):
    b.js("const s = document.getElementById('Figure');"
         "s.value = [...s.options].find(o => o.textContent === arguments[0]).value;"
         "s.dispatchEvent(new Event('change'));", name)


def fold(b):
    """折る pressed, and the fold played to its end, which a screen reader
    hears: 「折りました」 or 「開きました」."""
    said = lambda: b.js("return document.getElementById('Announcement').textContent")  # noqa: E731
    before = said()
    press(b, "折る")
    wait_for(lambda: said() != before and ("折りました" in said() or "開きました" in said()), "the fold has ended")


def line(b, site):
    load(b, url(site))
    dot = centre_dot(b)
    choose(b, "正方形")
    covered = blacks(b)
    mode(b, "line")
    choose(b, "正方形")
    flat = canvas(b)
    no_copy = blacks(b)
    check(len(reds(b)) > len(dot) * 20 and no_copy < covered / 2,
          f"線対称 starts from the flat paper: the red figure, no copy yet ({no_copy} black pixels)")
    turns = 0
    while label(b) != "軸 45°" and turns < 240:
        press(b, "軸を左に回す")
        turns += 1
    check(label(b) == "軸 45°", "軸を左に回す turns the axis; the label shows 軸 45°")
    check(b.js("return document.getElementById('Label2-angle').textContent").endswith("45度"),
          "and a screen reader reads it in 度")
    unfolded = canvas(b)
    check(unfolded != flat and len(reds(b)) > len(dot) * 20, "turned on the flat paper, only the axis moves")
    fold_button = control(b, "折る")
    pressed = lambda: b.js("return arguments[0].getAttribute('aria-pressed')", fold_button)  # noqa: E731
    press(b, "折る")
    pictures = set()
    wait_for(lambda: pictures.add(canvas(b)[2]) or len(pictures) >= 4, "the fold is drawn step by step")
    settle(b, "the fold has ended")
    check(canvas(b) != unfolded and pressed() == "true",
          "折る ends in a picture that differs from the flat paper, and shows as pressed")
    check(reds(b) - dot == set(), "at 45° the square's folded copy covers it: no red but the centre dot")
    press(b, "軸を右に回す")
    check(len(reds(b) - dot) > 0 and pressed() == "true", "folded, the copy follows the axis: one step off, red shows")
    press(b, "軸を左に回す")
    fold(b)
    check(canvas(b) == unfolded and pressed() == "false", "pressed again it unfolds: the flat paper as it was")
    choose(b, "正三角形")
    before = canvas(b)
    fold(b)
    check(canvas(b) != before and len(reds(b) - dot) > 0,
          "the triangle folded over an axis that is not its own: red shows beside the copy")
    choose(b, "正方形")
    check(pressed() == "false" and blacks(b) == no_copy, "another figure is shown on the flat paper")


# ---- The table ---------------------------------------------------------------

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


def marks(b, name):
    return b.js("const r = [...document.querySelectorAll('#TableRows tr')].find(r => r.dataset.name === arguments[0]);"
                "return [...r.cells].slice(1).map(c => (c.querySelector('.mark') || {}).textContent || '');", name)


def table(b, site):
    load(b, url(site))
    b.js("localStorage.clear()")
    load(b, url(site))
    press(b, "しらべよう")
    wait_for(lambda: b.js("return document.getElementById('Table').open"), "しらべよう opens the table")
    rows = b.js("return [...document.querySelectorAll('#TableRows tr')].map(r => r.dataset.name)")
    check(len(rows) == 15 and rows[2] == "正方形" and rows[-1] == "T", f"a row for every figure of the chooser ({rows})")
    fill(b, "正方形", "○", "4", "○")
    fill(b, "正五角形", "○", "3", "×")
    fill(b, "平行四辺形", "×", "0", "○")
    press(b, "答え合わせ")
    check(marks(b, "正方形") == ["○ せいかい"] * 3, "答え合わせ: the square's row is right, said in words")
    check(marks(b, "正五角形") == ["○ せいかい", "× ちがう", "○ せいかい"],
          "the pentagon's 3 axes are marked wrong (it has 5)")
    check(marks(b, "平行四辺形") == ["○ せいかい"] * 3, "the parallelogram: no axis, point-symmetric")
    check(marks(b, "T")[0] == "まだ", "a cell left empty says so")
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
    load(b, url(site))
    press(b, "しらべよう")
    line_button, _, _ = row_controls(b, "正方形")
    check(b.js("return arguments[0].dataset.value", line_button) == "", "けす empties the table, also after a reload")


# ---- 作図 ---------------------------------------------------------------------

def task_answer(b):
    """The grid dots of the present task's answer, in grid steps and in
    canvas pixels; the first is where the pupil's line starts."""
    return b.js("""
        const t = Module._lesson_task(), out = [];
        for (let k = 0; k < Module._lesson_task_answer_count(t); ++k)
            out.push([Module._lesson_task_answer_gx(t, k), Module._lesson_task_answer_gy(t, k)]);
        return out.map(([gx, gy]) => [gx, gy, Module._lesson_grid_x(gx), Module._lesson_grid_y(gy)]);""")


def result(b):
    return b.js("return document.getElementById('CheckResult').textContent")


def description(b):
    return b.js("return document.getElementById('Picture1-description').textContent")


def unfocus(b):
    """The box without the keys' cursor, which it draws while focused."""
    b.js("document.activeElement.blur()")


def ringed(b, gx, gy):
    """Whether a ring is drawn round the grid dot: helping lines' blue all
    round it, not only where the axis passes through."""
    unfocus(b)
    width, height, data = canvas(b)
    cx, cy, step = b.js("return [Module._lesson_grid_x(arguments[0]), Module._lesson_grid_y(arguments[1]),"
                        " Module._lesson_grid_x(1) - Module._lesson_grid_x(0)]", gx, gy)
    sectors = set()
    for y in range(max(0, int(cy - step)), min(height, int(cy + step) + 1)):
        for x in range(max(0, int(cx - step)), min(width, int(cx + step) + 1)):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            i = (y * width + x) * 4
            if 0.3 * step <= math.hypot(dx, dy) <= 0.65 * step and data[i:i + 4] == GUIDE:
                # Eighths turned by a sixteenth: an axis through the dot
                # falls in two of them.
                sectors.add(int((math.atan2(dy, dx) + math.pi * 9 / 8) / (2 * math.pi) * 8) % 8)
    return len(sectors) >= 7


def construction(b, site):
    b.set_viewport(1366, 768, 1)
    load(b, url(site))
    mode(b, "construction")
    check(label(b) == "問 1", "作図 begins with the first task")
    instruction = b.js(SEEN + "const e = document.getElementById('TaskInstruction'); return e && seen(e);")
    check(instruction == "赤い線と合わせて、線対称な図形になるように、のこりの半分をかきましょう。",
          f"under the title, what to do ({instruction})")
    box = b.rect("Picture1")
    to_css = box[2] / canvas(b)[0]
    answer = task_answer(b)
    picture = b.driver.find_element("id", "Picture1")
    # A third of the way to the next dot: still this dot's.
    near = (b.js("return Module._lesson_grid_x(1) - Module._lesson_grid_x(0)") * to_css) / 3

    def tap(x, y, off=0):
        ActionChains(b.driver).move_to_element_with_offset(
            picture, x * to_css - box[2] / 2 + off, y * to_css - box[3] / 2 + off).click().perform()

    # The line goes on from an end of the red half: which one is shown, and
    # said, before the first tap.
    start, end = answer[0], answer[-1]
    check(ringed(b, *start[:2]) and not ringed(b, *end[:2]),
          "before the first tap a ring marks the end the line starts from, the red half's bottom end")
    check("下のはしから" in description(b), f"and the box's description says where ({description(b)})")
    press(b, "たしかめる")
    check("何も" in result(b) and "ちがう" not in result(b), f"たしかめる with nothing drawn says so ({result(b)})")
    # The other end tapped first is the start: no line across the figure.
    tap(*end[2:])
    check(result(b) == "", "a tap takes the last check's sentence away")
    check(ringed(b, *end[:2]) and not ringed(b, *start[:2]) and "上のはしから" in description(b),
          "tapped first, the top end of the red half is the start, ringed")
    for _, _, x, y in reversed(answer[:-1]):
        tap(x, y, near)
    press(b, "たしかめる")
    check(result(b).startswith("できました"), f"drawn from there by clicks near the dots, it is right ({result(b)})")
    press(b, "やりなおす")
    check(result(b) == "", "やりなおす takes the sentence away")

    # The right dots joined in another order: a crossed shape, once taken.
    for k in (2, 1, 3):
        tap(*answer[k][2:])
    press(b, "たしかめる")
    check(result(b).startswith("ちがう線が 2 本"), f"the right dots in another order are refused ({result(b)})")
    press(b, "ひとつもどす")
    check(result(b) == "", "ひとつもどす takes the sentence away")
    press(b, "やりなおす")

    # The two ends lie on the axis, shared with the given half; the one
    # before the last is the pupil's to draw.
    for _, _, x, y in answer[:-2] + answer[-1:]:
        tap(x, y)
    press(b, "たしかめる")
    check("ちがう線が 1 本" in result(b), f"with a dot left out, the line across is wrong ({result(b)})")
    press(b, "ひとつもどす")
    spacing = 3 * near / to_css
    tap(answer[-2][2] + spacing, answer[-2][3])
    tap(answer[-2][2], answer[-2][3] + spacing)
    press(b, "ひとつもどす")
    press(b, "ひとつもどす")
    tap(*answer[-2][2:])
    tap(*answer[-1][2:])
    unfocus(b)
    drawn = canvas(b)
    press(b, "たしかめる")
    check(result(b).startswith("できました"), f"ひとつもどす takes back the last points ({result(b)})")

    press(b, "つぎの問題")
    check(label(b) == "問 2" and result(b) == "", "つぎの問題 shows the next task, without the last one's sentence")
    answer = task_answer(b)
    b.js("document.getElementById('Picture1').focus()")
    # The cursor starts where the line starts.
    at = answer[0][:2]
    for gx, gy, _, _ in answer:
        for _ in range(abs(gx - at[0])):
            b.driver.switch_to.active_element.send_keys(Keys.ARROW_RIGHT if gx > at[0] else Keys.ARROW_LEFT)
        for _ in range(abs(gy - at[1])):
            b.driver.switch_to.active_element.send_keys(Keys.ARROW_UP if gy > at[1] else Keys.ARROW_DOWN)
        b.driver.switch_to.active_element.send_keys(Keys.SPACE)
        at = [gx, gy]
    press(b, "たしかめる")
    check(result(b).startswith("できました"), f"a task completed with the keys is right ({result(b)})")
    press(b, "まえの問題")
    check(label(b) == "問 1", "まえの問題 goes back")
    unfocus(b)
    check(canvas(b) == drawn and "かいた点は 3 こ" in description(b),
          "the first task's drawing is still there after つぎの問題 and まえの問題")
    mode(b, "point")
    mode(b, "construction")
    check(canvas(b) == drawn, "and after a visit to 点対称")

    # The left side not drawn: with the old check it looked done.
    for _ in range(4):
        press(b, "つぎの問題")
    check(label(b) == "問 5", "four times つぎの問題 show the fifth task")
    answer = task_answer(b)
    check(ringed(b, *answer[0][:2]) and not ringed(b, *answer[-1][:2]), "its start, the red half's top end, ringed")
    for _, _, x, y in answer[:-1]:
        tap(x, y)
    press(b, "たしかめる")
    check(result(b).startswith("まだ かいていない線が 1 本"), f"the shared end left out is refused ({result(b)})")
    tap(*answer[-1][2:])
    press(b, "たしかめる")
    check(result(b).startswith("できました"), f"with the last line drawn it is right ({result(b)})")


def touch_construction(b, site):
    """An iPad: a finger within 22 CSS pixels of a dot draws to it."""
    b.set_viewport(820, 1180, b.ratio, mobile=True)
    b.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    load(b, url(site))
    mode(b, "construction")
    box = b.rect("Picture1")
    to_css = box[2] / canvas(b)[0]
    answer = task_answer(b)

    def touch(x, y):
        point = {"x": box[0] + x * to_css + 12, "y": box[1] + y * to_css - 12}
        b.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        b.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    check(ringed(b, *answer[0][:2]), f"at {b.ratio}: the start is ringed before the first tap")
    # The W a pupil drew on the iPad: the right dots, joined in another order.
    for k in (2, 1, 3):
        touch(*answer[k][2:])
    press(b, "たしかめる")
    check(result(b).startswith("ちがう線が"), f"the right dots tapped in another order are refused ({result(b)})")
    touch(*answer[1][2:])
    check(result(b) == "", "a tap takes the sentence away")
    press(b, "やりなおす")
    for _, _, x, y in answer:
        touch(x, y)
    press(b, "たしかめる")
    check(result(b).startswith("できました"), f"a task completed by taps is right ({result(b)})")
    b.cdp("Emulation.setTouchEmulationEnabled", enabled=False)


# ---- Offline and from a file ------------------------------------------------------

def console_errors(b):
    # The test's own reading of the canvas, many times over, draws a hint
    # that a pupil's use never does.
    return [e for e in b.driver.get_log("browser") if e["level"] in ("SEVERE", "WARNING")
            and "willReadFrequently" not in e["message"]]


def from_file(b, site_dir):
    if isinstance(b, Chromium):
        console_errors(b)
    load(b, "file://" + os.path.join(site_dir, "lesson.html"))
    b.click_js("Command1", 2)
    check(label(b) == "12°", "opened from file:// the lesson page works")
    if isinstance(b, Chromium):
        said = console_errors(b)
        check(said == [], f"with no console error or warning ({said})")


def offline(b, site):
    load(b, url(site))
    wait_for(lambda: b.js("return navigator.serviceWorker.controller !== null"),
             "the service worker controls the lesson page")
    press(b, "しらべよう")
    fill(b, "ひし形", "○", "2", "○")
    site.stop()
    load(b, url(site))
    b.click_js("Command1")
    check(label(b) == "6°", "with the server stopped, the lesson page still opens and works")
    press(b, "しらべよう")
    line_button, axes_select, _ = row_controls(b, "ひし形")
    check(b.js("return arguments[0].dataset.value", line_button) == "○"
          and b.js("return arguments[0].value", axes_select) == "2", "and the table is kept offline")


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


def run(b, site, site_dir, viewports):
    for width, height in viewports:
        fits(b, site, width, height, 1)
    page(b, site)
    parity(b, site)
    correspondence(b, site)
    letters(b, site)
    centre(b, site)
    keys(b, site)
    presenter_after_clicks(b, site)
    play(b, site)
    dashed(b, site)
    line(b, site)
    table(b, site)
    construction(b, site)
    if isinstance(b, Chromium):
        said = console_errors(b)
        check(said == [], f"in all that, no console error or warning ({said})")
    from_file(b, site_dir)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("chromium", "webkit"):
        sys.exit(__doc__)
    browser, site_dir = sys.argv[1], os.path.abspath(sys.argv[2])
    if not os.path.exists(os.path.join(site_dir, "lesson.html")):
        sys.exit(f"no lesson page in {site_dir}: build it first with scripts/web.sh --build-only")

    def body(site, work):
        if browser == "chromium":
            b = Chromium()
            run(b, site, site_dir, [(1366, 768), (1180, 820), (820, 1180), (1920, 1080), (414, 896)])
            b.driver.quit()
            for ratio in (2, 1.5, 1.25, 3):
                b = Chromium(ratio)
                fits(b, site, 1366, 768, ratio)
                coincidence(b, site)
                if ratio == 2:
                    touch_construction(b, site)
                b.driver.quit()
            b = Chromium()
        else:
            # MiniBrowser's window is never narrower than 447 pixels.
            b = WebKit(work)
            run(b, site, site_dir, [(1366, 768), (1180, 820), (820, 1180)])
        # Last: it stops the server.
        offline(b, site)
        b.driver.quit()
    run_test("quelmora-lesson-", f"all lesson page checks passed in {browser}", body, site_dir)


if __name__ == "__main__":
    main()
