"""中心をさがそう in the browser: corners joined by the mouse, a finger, the keys on
the box and the buttons over the corners; たしかめる's half turn and its
sentence."""

import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from web_test import check, wait_for
from lesson_layout import CLASS_SIZES, TOUCH_SIZES
from lessonpage import GUIDE, SEEN, canvas, choose, label, load, mode, press, ratio_of, reds, said, url

RIGHT = "写しはぴったり重なりました。2本の線が交わった点が、対称の中心です。"
NO_CENTRE = "この図形には、対称の中心がありません。"
MISSED = "頂点か、頂点の名前をおしましょう。"
LETTERS = "アイウエオカキクケコサシスセソ"


def result(b):
    return b.js(SEEN + "return seen(document.getElementById('CentreResult'));")


def description(b):
    return b.js("return document.getElementById('Picture1-description').textContent")


def corners(b):
    """The corners a pupil joins, in CSS pixels from the box's middle, where
    the mouse goes."""
    return b.js("""
        const box = document.getElementById('Picture1').getBoundingClientRect();
        const scale = box.width / Module._lesson_width();
        const out = [];
        for (let i = 0; i < Module._lesson_find_centre_corner_count(); ++i)
            out.push([Module._lesson_find_centre_corner_x(i) * scale - box.width / 2,
                      Module._lesson_find_centre_corner_y(i) * scale - box.height / 2]);
        return out;""")


def click(b, *picked):
    """A click a few pixels off each corner, as a pupil aims."""
    picture = b.driver.find_element("id", "Picture1")
    at = corners(b)
    for k in picked:
        x, y = at[k]
        ActionChains(b.driver).move_to_element_with_offset(picture, round(x + 4), round(y - 3)).click().perform()


def letter_spots(b):
    """Each corner's letter and its middle, in CSS pixels from the box's
    middle, where the mouse goes."""
    return b.js("""
        const box = document.getElementById('Picture1').getBoundingClientRect();
        return [...document.querySelectorAll('#Labels span.figure')].map(s => {
            const r = s.getBoundingClientRect();
            return [s.textContent, r.left + r.width / 2 - box.left - box.width / 2,
                    r.top + r.height / 2 - box.top - box.height / 2];
        });""")


def let_go(b, letter):
    """The corner let go by its button, as Tab and Space would."""
    b.js("document.querySelector('#Corners button[data-corner=\"' + arguments[0] + '\"]').click()",
         LETTERS.index(letter))


def pressed_corners(b):
    return b.js("return [...document.querySelectorAll('#Corners button[aria-pressed=true]')]"
                ".map(e => e.getAttribute('aria-label'))")


def check_and_watch(b):
    """たしかめる, and the angles the label shows till the sentence comes."""
    seen = set()
    press(b, "たしかめる")
    wait_for(lambda: seen.add(label(b)) or result(b) != "", "たしかめる ends with a sentence", timeout=10)
    return seen


def find_centre(b, site):
    """By the mouse, in odd orders too."""
    b.set_viewport(1366, 768, getattr(b, "ratio", 1))
    load(b, url(site))
    mode(b, "findcentre")
    count = b.js("return Module._lesson_find_centre_corner_count()")
    letters = b.js("return [...document.querySelectorAll('#Labels span.figure')].map(s => s.textContent)")
    check(count == 6 and sorted(letters) == sorted("アイウエオカ") and label(b) == "",
          f"中心をさがそう shows the start figure's six corners lettered, 対応する点 off, no angle yet ({letters})")
    idle = b.js("return [...document.querySelectorAll('#Form1 > button')]"
                ".map(e => e.id + ':' + (e.getAttribute('aria-disabled') === 'true'))")
    check(idle == ["Command1:true", "Command2:true"] + [f"Command{n}:false" for n in range(3, 8)],
          f"↓●↑ and ↑●↓ are shown as doing nothing here, the figure buttons not ({idle})")
    b.click_js("Command1")
    check(said(b).endswith("中心をさがそうでは使いません") and label(b) == "", f"pressed, ↓●↑ says so ({said(b)})")

    press(b, "たしかめる")
    check(result(b) == "まず、対応する点を2組むすびましょう。", f"たしかめる before any join says what to do ({result(b)})")
    click(b, 0)
    check(said(b) == "アをえらびました" and pressed_corners(b) == ["ア"] and result(b) == "",
          f"a click by ア picks it, and the sentence goes ({said(b)}, {pressed_corners(b)})")
    # A moment later: at once, it would be a double click, which picks once.
    time.sleep(0.6)
    click(b, 0)
    check(said(b) == "アをえらぶのをやめました" and pressed_corners(b) == [],
          f"clicked again, ア is let go ({said(b)})")
    # Partners in the start figure: ア-エ, イ-オ, ウ-カ.
    click(b, 0, 3)
    check(said(b) == "アとエをむすびました", f"ア then エ joins them ({said(b)})")
    press(b, "たしかめる")
    check(result(b) == "線があと1本いります。もう1組むすびましょう。" and label(b) == "",
          f"with one join it asks for another and turns nothing ({result(b)})")
    # The keys' cursor, drawn while the box has the focus, away.
    unfocused = lambda: b.js("document.activeElement.blur()") or reds(b)  # noqa: E731
    figure = unfocused()
    click(b, 1, 4)
    check("しるし" in said(b) and "アとエ、イとオを線でむすんでいます。" in description(b),
          f"a second join marks the crossing ({said(b)}; {description(b)})")
    seen = check_and_watch(b)
    check(len(seen) >= 5 and label(b) == "180°", f"たしかめる plays the half turn step by step ({sorted(seen)})")
    check(result(b) == RIGHT, f"the right joins find the centre ({result(b)})")
    check(reds(b) == set(), f"and the copy covers the figure: no red left ({len(reds(b))})")
    check(said(b) == RIGHT, f"and the sentence is said ({said(b)})")

    press(b, "ひとつもどす")
    check(result(b) == "" and label(b) == "" and unfocused() == figure,
          f"ひとつもどす takes the last join back, the copy and the sentence with it ({said(b)})")
    # A side joined: the turn about where the lines meet leaves red.
    click(b, 1, 2)
    check_and_watch(b)
    check(result(b).startswith("写しは重なりません。") and "イとウは対応する点ではありません。" in result(b)
          and len(reds(b)) > 100, f"a wrong join is refused, saying which ({result(b)})")
    # A third join takes the first one's place.
    click(b, 2, 5)
    check("アとエの線は消しました" in said(b) and "イとウ、ウとカを線でむすんでいます。" in description(b)
          and result(b) == "", f"a third join takes the place of the oldest ({said(b)})")
    press(b, "やりなおす")
    check(said(b) == "線をぜんぶ消しました" and "まだ、どの点もむすんでいません。" in description(b),
          "やりなおす takes every join away")

    # Mid-turn, another mode, then back: the joins kept, the turn gone.
    click(b, 0, 3, 2, 5)
    press(b, "たしかめる")
    wait_for(lambda: label(b) not in ("", "0°", "180°"), "the turn begins")
    mode(b, "point")
    mode(b, "findcentre")
    time.sleep(0.3)
    check(label(b) == "" and result(b) == "" and "アとエ、ウとカを線でむすんでいます。" in description(b),
          f"another mode mid-turn stops it; back again, the joins are there ({label(b)})")
    # Mid-turn, another figure: it starts afresh.
    press(b, "たしかめる")
    wait_for(lambda: label(b) not in ("", "0°", "180°"), "the turn begins again")
    choose(b, "正方形")
    time.sleep(0.4)
    check(label(b) == "" and result(b) == "" and "まだ、どの点もむすんでいません。" in description(b)
          and b.js("return document.querySelectorAll('#Corners button').length") == 4,
          f"another figure mid-turn starts afresh, with its own corners ({label(b)}, {description(b)})")
    # Opposite sides: no crossing, nothing turns.
    click(b, 0, 1, 3, 2)
    press(b, "たしかめる")
    time.sleep(0.3)
    check(label(b) == "" and result(b).startswith("2本の線は交わりません。"),
          f"joins that never cross: it says so and turns nothing ({result(b)})")

    choose(b, "台形")
    shown = b.js(SEEN + "return [...document.querySelectorAll('#CentreHow, #NoCentre')]"
                        ".filter(e => e.getClientRects().length && getComputedStyle(e).visibility !== 'hidden')"
                        ".map(seen)")
    check(shown == [NO_CENTRE] and NO_CENTRE in description(b) and NO_CENTRE[:-1] in said(b),
          f"台形: the panel, the box's words and what is said say it has no centre ({shown}; {said(b)})")
    click(b, 0, 1, 1, 2)
    check_and_watch(b)
    check(result(b) == "写しは重なりません。" + NO_CENTRE, f"joins still work, and the check says so ({result(b)})")
    choose(b, "正方形")
    shown = b.js(SEEN + "return [...document.querySelectorAll('#CentreHow, #NoCentre')]"
                        ".filter(e => e.getClientRects().length && getComputedStyle(e).visibility !== 'hidden')"
                        ".map(seen)")
    check(shown == ["対応する点を2組むすんで、対称の中心を見つけましょう。"], f"a square has one again ({shown})")
    mode(b, "point")
    check(b.js("return getComputedStyle(document.getElementById('Corners')).display") == "none"
          and b.js("return document.getElementById('Command1').getAttribute('aria-disabled')") is None,
          "in 点対称 the corners' buttons are gone and ↓●↑ turns again")


def find_centre_keys(b, site):
    """Tab to the corners' buttons, named by their letters; the arrows and
    Space on the box."""
    b.set_viewport(1366, 768, getattr(b, "ratio", 1))
    load(b, url(site))
    mode(b, "findcentre")
    choose(b, "正方形")
    names = b.js("const l = document.getElementById('Corners');"
                 "return [l.getAttribute('role'), l.getAttribute('aria-label'),"
                 " [...l.querySelectorAll('[role=listitem] > button')].map(e => e.getAttribute('aria-label'))]")
    check(names == ["list", "頂点", ["ア", "イ", "ウ", "エ"]], f"the corners are a list 頂点 of buttons named ア … ({names})")
    b.js("document.getElementById('Picture1').focus()")
    focused = lambda: b.js("return document.activeElement.getAttribute('aria-label')")  # noqa: E731
    ActionChains(b.driver).send_keys(Keys.TAB).perform()
    check(focused() == "ア", f"Tab from the box goes to the corner ア ({focused()})")
    ActionChains(b.driver).send_keys(Keys.ENTER).perform()
    check(said(b) == "アをえらびました" and pressed_corners(b) == ["ア"], f"Enter on it picks ア ({said(b)})")
    ActionChains(b.driver).send_keys(Keys.TAB, Keys.TAB, Keys.SPACE).perform()
    check(said(b) == "アとウをむすびました" and focused() == "ウ",
          f"Tab twice and Space join ア and ウ, the focus kept ({said(b)}, {focused()})")

    # On the box, from ウ, where the buttons left the cursor, at the bottom
    # right: → nothing, ↑ エ, ↓ ウ, ← イ.
    b.js("document.getElementById('Picture1').focus()")
    keys = lambda *k: ActionChains(b.driver).send_keys(*k).perform()  # noqa: E731
    keys(Keys.ARROW_RIGHT, Keys.ARROW_UP)
    check(said(b) == "カーソル エ", f"↑ on the box moves the cursor from ウ to エ ({said(b)})")
    keys(Keys.SPACE)
    check(said(b) == "エをえらびました", f"Space picks it ({said(b)})")
    keys(Keys.ARROW_DOWN, Keys.ARROW_LEFT)
    check(said(b) == "カーソル イ", f"↓ and ← go on to イ ({said(b)})")
    keys(Keys.ENTER)
    check(said(b).startswith("エとイをむすびました"), f"Enter joins エ and イ ({said(b)})")
    seen = check_and_watch(b)
    check(len(seen) >= 5 and result(b) == RIGHT and reds(b) == set(),
          f"checked, the half turn covers the square ({result(b)})")


def touch_find_centre(b, site):
    """An iPad: a finger within reach of a corner picks it."""
    b.set_viewport(820, 1180, b.ratio, mobile=True)
    b.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    load(b, url(site))
    mode(b, "findcentre")
    choose(b, "平行四辺形")
    box = b.rect("Picture1")
    at = corners(b)

    def touch(*picked):
        for k in picked:
            x, y = at[k]
            point = {"x": box[0] + box[2] / 2 + x - 10, "y": box[1] + box[3] / 2 + y + 9}
            b.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
            b.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    # A quick double tap picks once; a tap a moment later lets go.
    touch(2, 2)
    check(pressed_corners(b) == ["ウ"] and said(b) == "ウをえらびました",
          f"at {b.ratio}: ウ tapped twice quickly is picked once ({pressed_corners(b)}, {said(b)})")
    time.sleep(0.6)
    touch(2)
    check(said(b) == "ウをえらぶのをやめました", f"at {b.ratio}: ウ touched again later is let go ({said(b)})")
    # Partners across an axis of the box, not across the centre.
    touch(0, 3, 1, 2)
    check_and_watch(b)
    check(result(b) == "2本の線は交わりません。アとエ、イとウは対応する点ではありません。" and label(b) == "",
          f"at {b.ratio}: wrong pairs are refused ({result(b)})")
    press(b, "やりなおす")
    touch(0, 2, 3, 1)
    seen = check_and_watch(b)
    check(len(seen) >= 5 and result(b) == RIGHT and reds(b) == set(),
          f"at {b.ratio}: joined by touch, the half turn covers the parallelogram ({result(b)})")

    # A finger on a letter picks its corner.
    press(b, "やりなおす")
    for letter, x, y in letter_spots(b):
        point = {"x": box[0] + box[2] / 2 + x, "y": box[1] + box[3] / 2 + y}
        b.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        b.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        check(said(b) == letter + "をえらびました" and pressed_corners(b) == [letter],
              f"at {b.ratio}: a finger on {letter} picks its corner ({said(b)})")
        let_go(b, letter)
    b.cdp("Emulation.setTouchEmulationEnabled", enabled=False)


def find_centre_letters(b, site):
    """At every class size a click on a corner's letter picks the corner: the
    letters sit farther from their corners than a tap reaches. A click that
    reaches neither a corner nor a letter says what to click."""
    for width, height in CLASS_SIZES:
        if width < 447 and b.name != "Chromium":
            continue
        b.set_viewport(width, height, ratio_of(b), mobile=(width, height) in TOUCH_SIZES)
        load(b, url(site))
        mode(b, "findcentre")
        picture = b.driver.find_element("id", "Picture1")
        for figure in ("S", "円"):
            choose(b, figure)
            spots = letter_spots(b)
            check(len(spots) == (12 if figure == "S" else 8), f"{width} x {height}, {figure}: its letters ({spots})")
            for letter, x, y in spots:
                ActionChains(b.driver).move_to_element_with_offset(picture, round(x), round(y)).click().perform()
                check(said(b) == letter + "をえらびました" and pressed_corners(b) == [letter],
                      f"{width} x {height}, {figure}: a click on {letter} picks its corner ({said(b)})")
                let_go(b, letter)
        box = b.rect("Picture1")
        ActionChains(b.driver).move_to_element_with_offset(picture, round(8 - box[2] / 2),
                                                           round(8 - box[3] / 2)).click().perform()
        check(said(b) == "円の上の点か、その点の名前をおしましょう。" and pressed_corners(b) == [],
              f"{width} x {height}: a click on nothing says what to click ({said(b)})")
        choose(b, "正方形")
        ActionChains(b.driver).move_to_element_with_offset(picture, 0, 0).click().perform()
        check(result(b) == MISSED and said(b) == MISSED, f"{width} x {height}: on the panel too ({result(b)})")
        click(b, 0)
        check(result(b) == "", "the next click takes the sentence away")


def find_centre_double_tap(b, site):
    """A double click on a corner picks it once; a second click a moment
    later lets it go."""
    b.set_viewport(1366, 768, ratio_of(b))
    load(b, url(site))
    mode(b, "findcentre")
    choose(b, "正方形")
    picture = b.driver.find_element("id", "Picture1")
    x, y = corners(b)[0]
    ActionChains(b.driver).move_to_element_with_offset(picture, round(x + 4), round(y - 3)).double_click().perform()
    check(pressed_corners(b) == ["ア"] and said(b) == "アをえらびました",
          f"a double click on ア picks it, once ({pressed_corners(b)}, {said(b)})")
    b.js("document.activeElement.blur()")
    check(GUIDE in canvas(b)[2], "and its ring shows")
    time.sleep(0.6)
    click(b, 0)
    check(pressed_corners(b) == [] and said(b) == "アをえらぶのをやめました", f"clicked again later, it is let go ({said(b)})")
    # Joined, then at once a new join from the same corner.
    click(b, 0, 1, 1, 2)
    check("アとイ、イとウを線でむすんでいます。" in description(b), f"a quick second click after a join starts the next ({description(b)})")
