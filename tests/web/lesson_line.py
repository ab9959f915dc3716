"""線対称 in the browser: the axis and the fold, and the point the axis goes
through, which is this mode's alone."""

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from web_test import check, wait_for
from lessonpage import blacks, canvas, centre_dot, choose, control, label, load, mode, press, reds, said, url

HELD = "をつかみました。矢印キーで動かせます。スペースキーかエンターキーで、はなします。"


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
    wait_for(lambda: "折りました" in said(b), "the fold has ended")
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


def drag_centre(b, dx, dy):
    """The mouse takes the dot at the box's centre and moves it by dx, dy
    CSS pixels."""
    box = b.rect("Picture1")
    picture = b.driver.find_element("id", "Picture1")
    # The figure's centre is 60 of the box's 120 units across, 40 of 77.585 down.
    ActionChains(b.driver).move_to_element_with_offset(
        picture, box[2] * (60 / 120 - 0.5), box[3] * (40 / 77.585 - 0.5)).click_and_hold().move_by_offset(
        dx, dy).release().perform()


def keys(b, *pressed):
    """Keys on the drawing box, which has the focus."""
    b.js("document.getElementById('Picture1').focus()")
    b.driver.switch_to.active_element.send_keys(*pressed)


def moved_shown(b, button, sentence):
    """Whether the panel shows its way back as acting and its sentence as
    seen; and where the button is."""
    return b.js("""
        const button = document.getElementById(arguments[0]), sentence = document.getElementById(arguments[1]);
        const r = button.getBoundingClientRect();
        return [button.getAttribute('aria-disabled') !== 'true',
                getComputedStyle(sentence).visibility === 'visible', [r.left, r.top, r.width, r.height]];""",
                button, sentence)


def turn_to(b, wanted):
    for _ in range(120):
        if label(b) == wanted:
            return
        b.click_js("AxisLeft")
    check(label(b) == wanted, f"the axis turned to {wanted} ({label(b)})")


def axis_through_centre(b, site):
    """A centre dragged aside in 点対称 moves no axis: 正方形, 長方形 and
    たこ形 folded over their axis at 90° are covered. Arrows on the box move
    the axis only once Space has taken hold of it; 軸をもどす puts it back,
    and the panel says while it is moved, its controls staying put."""
    load(b, url(site))
    dot = centre_dot(b)
    choose(b, "正方形")
    drag_centre(b, 40, 15)
    b.click_js("Command1", 30)
    check(len(reds(b)) > len(dot) * 5, "in 点対称 the square's centre is dragged aside: at 180° red shows")
    mode(b, "line")
    for name in ("正方形", "長方形", "たこ形"):
        if name != "正方形":
            choose(b, name)
        turn_to(b, "軸 90°")
        fold(b)
        check(reds(b) - dot == set() and "ぴったり重なっています" in said(b),
              f"{name} folded over its axis at 90° is covered, whatever 点対称's centre ({said(b)})")
        fold(b)
    choose(b, "正方形")
    turn_to(b, "軸 90°")
    still = moved_shown(b, "ResetAxis", "AxisMoved")
    check(still[:2] == [False, False], "nothing moved: 軸をもどす does nothing and no sentence shows")
    keys(b, Keys.ARROW_RIGHT, Keys.ARROW_LEFT, Keys.ARROW_UP)
    check(label(b) == "軸 90°" and said(b) == "軸を動かすときは、スペースキーでつかみます",
          f"not held, → and ← turn the axis and back, ↑ says how to take hold ({label(b)}, {said(b)})")
    fold(b)
    check(reds(b) - dot == set(), "and the fold still covers the square")
    fold(b)
    keys(b, Keys.SPACE)
    check(said(b) == "軸" + HELD, f"Space takes hold of the axis, said ({said(b)})")
    keys(b, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
    moved = moved_shown(b, "ResetAxis", "AxisMoved")
    check(label(b) == "軸 90°" and said(b) == "軸 右に 2" and moved[:2] == [True, True],
          f"held, → moves the axis, said, and the panel shows it moved ({said(b)}, {moved})")
    check(moved[2] == still[2], f"the way back stays where it was ({moved[2]}, {still[2]})")
    fold(b)
    check(len(reds(b) - dot) > 0, "the square folded over the moved axis is not covered")
    keys(b, Keys.ESCAPE)
    check(said(b) == "軸をはなしました", f"Escape lets go, said ({said(b)})")
    keys(b, Keys.ARROW_RIGHT)
    check(label(b) == "軸 91.5°", f"let go, → turns again ({label(b)})")
    keys(b, Keys.ARROW_LEFT)
    press(b, "軸をもどす")
    check(reds(b) - dot == set() and moved_shown(b, "ResetAxis", "AxisMoved")[:2] == [False, False]
          and said(b) == "軸をもとの位置にもどしました",
          f"軸をもどす puts it through the centre again: covered, nothing said to be moved ({said(b)})")
    mode(b, "point")
    check(label(b) == "0°" and reds(b) == dot and moved_shown(b, "ResetCentre", "CentreMoved")[:2] == [False, False],
          "the figures chosen in 線対称 started 点対称 afresh too: at 0° about the figure's centre")
