"""作図 in the browser: tasks drawn by clicks, keys and touch, checked."""

import math

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from web_test import check
from lessonpage import GUIDE, SEEN, canvas, label, load, mode, press, url


# ---- 作図 ---------------------------------------------------------------------

def task_answer(b):
    """The grid dots of the present task's answer, in grid steps and in
    canvas pixels; the first is where the pupil's line starts."""
    return b.js("""
        const t = Module._lesson_construction_task(), out = [];
        for (let k = 0; k < Module._lesson_construction_answer_count(t); ++k)
            out.push([Module._lesson_construction_answer_gx(t, k), Module._lesson_construction_answer_gy(t, k)]);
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
