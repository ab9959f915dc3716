"""「なかま分け」 in the browser: cards sorted by the mouse, a finger and the
keyboard; 答え合わせ, 答えを見る, けす; kept in the browser."""

import json
import time

from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys
from web_test import check, Chromium, Failed, wait_for
from lessonpage import MARK_OF, SEEN, close_tab, load, open_tab, press, ratio_of, url

KEY = "quelmora.lesson.sorting"
POOL = "まだ"
LINE, POINT, BOTH, NEITHER = "線対称だけ", "点対称だけ", "両方", "どちらでもない"
RIGHT, WRONG, EMPTY = "せいかい", "ちがう", "まだ"


# ---- What a pupil sees --------------------------------------------------------

def open_sorting(b, site, keep=False):
    """The page loaded anew and なかま分け opened; with nothing kept unless
    `keep`."""
    load(b, url(site))
    if not keep:
        b.js("localStorage.removeItem(arguments[0])", KEY)
    press(b, "なかま分け")
    wait_for(lambda: b.js("return document.getElementById('Sorting').open"
                          " && document.querySelectorAll('#Sorting .cards .card').length > 0"),
             "なかま分け opens its dialog with the cards")


def places(b):
    """Each card's pile, by the name its place shows: 「まだ」 for the cards
    not yet sorted."""
    return b.js(SEEN + """
        const out = {};
        for (const card of document.querySelectorAll('#Sorting .cards .card')) {
            const area = card.closest('[data-area]').dataset.area;
            out[card.dataset.name] = area === 'pool' ? 'まだ'
                : seen(document.querySelector('#Sorting .target[data-area="' + area + '"] .title'));
        }
        return out;""")


def card(b, name):
    element = b.js("return [...document.querySelectorAll('#Sorting .cards .card')]"
                   ".find(c => c.dataset.name === arguments[0]) || null", name)
    if element is None:
        raise Failed(f"no card 「{name}」")
    return element


def sorting_control(b, text, within="#Sorting"):
    """A button of the dialog by its words as seen (a place to put a card
    by its group's name alone)."""
    element = b.js(SEEN + """
        const [root, want] = arguments;
        for (const e of document.querySelectorAll(root + ' button')) {
            const title = e.querySelector('.title');
            if ((title ? seen(title) : seen(e)) === want && !e.closest('.cards')
                && (root === '#SortingAsk' || !e.closest('#SortingAsk')))
                return e;
        }
        return null;""", within, text)
    if element is None:
        raise Failed(f"no control shows 「{text}」 in {within}")
    return element


def target(b, title):
    return sorting_control(b, "まだ分けていないカード" if title == POOL else title)


def click(b, element):
    b.js("arguments[0].click()", element)


def put(b, name, title):
    """A card put by pressing it, then its place."""
    click(b, card(b, name))
    click(b, target(b, title))


def put_right(b, names):
    """The cards named put where they belong."""
    for name in names:
        group = b.js("return Module._lesson_sorting_group(Number(arguments[0].dataset.figure))", card(b, name))
        click(b, card(b, name))
        click(b, b.js("return document.querySelector('#Sorting .target[data-area=\"' + arguments[0] + '\"]')", group))


def sort_all(b, left=(), wrong=()):
    """Every card put where it belongs, but those `left` out and those put
    `wrong`, in the group after their own."""
    b.js("""
        const [left, wrong] = arguments;
        for (const card of document.querySelectorAll('#Sorting .cards .card')) {
            if (left.includes(card.dataset.name))
                continue;
            const group = Module._lesson_sorting_group(Number(card.dataset.figure));
            card.click();
            document.querySelector('#Sorting .target[data-area="' + (wrong.includes(card.dataset.name) ? (group + 1) % 4 : group) + '"]').click();
        }""", list(left), list(wrong))


def said(b):
    """What the line under the title shows, which a screen reader hears the
    same."""
    seen, heard = b.js(SEEN + "return [seen(document.getElementById('SortingSaid')),"
                       " document.getElementById('SortingNews').textContent.trim()]")
    if seen != heard:
        raise Failed(f"what is shown is not what is said ({seen}, {heard})")
    return seen


def result(b):
    return b.js("return document.getElementById('SortingResult').textContent.trim()")


def centre(b, element):
    r = b.js("const r = arguments[0].getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom];", element)
    return (r[0] + r[2]) / 2, (r[1] + r[3]) / 2


def focused(b):
    """What has the focus: a card or a place by its name, or another
    control by its words."""
    return b.js(SEEN + """
        const e = document.activeElement, title = e.querySelector('.title');
        const kind = ['card', 'target'].find(k => e.classList.contains(k)) || e.tagName.toLowerCase();
        return [kind, e.dataset.name || seen(title || e)];""")


# ---- Dragging ------------------------------------------------------------------

def mouse(b, points, down=True, up=True):
    """The mouse pressed at the first point, moved through the others and
    let go at the last; `down` or `up` False leaves that out, to look at
    the page in the middle of a drag."""
    actions = ActionBuilder(b.driver, duration=30)
    pointer = actions.pointer_action
    for n, (x, y) in enumerate(points):
        pointer.move_to_location(round(x), round(y))
        if n == 0 and down:
            pointer.pointer_down()
    if up:
        pointer.pointer_up()
    actions.perform()


def between(start, end, steps=8):
    return [(start[0] + (end[0] - start[0]) * k / steps, start[1] + (end[1] - start[1]) * k / steps)
            for k in range(steps + 1)]


def touch(b, kind, *points):
    b.cdp("Input.dispatchTouchEvent", type=kind,
          touchPoints=[{"x": x, "y": y, "id": n} for n, (x, y) in enumerate(points)])


def finger(b, path, hold=0.0):
    """One finger down at the start of `path`, resting `hold` seconds, along
    it and up."""
    touch(b, "touchStart", path[0])
    if hold:
        time.sleep(hold)
    for point in path[1:]:
        touch(b, "touchMove", point)
    touch(b, "touchEnd")


# ---- The checks ---------------------------------------------------------------

def sorting_mouse(b, site):
    """Dragged with the mouse: a copy follows the pointer, the place under
    it is outlined; dropped on a place or its pile it goes there; dropped
    between places or outside the dialog it stays; pressed without moving
    it is picked, not moved."""
    b.set_viewport(1366, 768, ratio_of(b))
    open_sorting(b, site)
    start = places(b)
    check(len(start) == 25 and set(start.values()) == {POOL}, f"25 cards, all not yet sorted ({len(start)})")
    square, both = centre(b, card(b, "正方形")), centre(b, target(b, BOTH))
    mouse(b, between(square, both), up=False)
    seen = b.js("""
        const ghost = document.querySelector('#Sorting .ghost');
        const r = ghost && ghost.getBoundingClientRect();
        const over = [...document.querySelectorAll('#Sorting .over')].filter(e => e.getClientRects().length);
        const t = document.querySelector('#Sorting .target[data-area="2"]'), s = getComputedStyle(t);
        return { ghost: r && [r.left, r.top, r.right, r.bottom], words: ghost && ghost.textContent,
                 hidden: ghost && ghost.getAttribute('aria-hidden'), over: over.map(e => e.dataset.area || e.closest('[data-area]').dataset.area),
                 outline: [s.outlineStyle, parseFloat(s.outlineWidth)] };""")
    x, y = both
    check(seen["ghost"] and seen["ghost"][0] <= x <= seen["ghost"][2] and seen["ghost"][1] <= y <= seen["ghost"][3]
          and "正方形" in seen["words"] and seen["hidden"] == "true",
          f"while dragged, a copy of the card, hidden from a screen reader, is under the pointer ({seen})")
    check(seen["over"] == ["2"] and seen["outline"][0] not in ("none", "hidden") and seen["outline"][1] >= 3,
          f"only the place under it, 両方, shows it takes the card, by a thick outline ({seen['over']}, {seen['outline']})")
    check(places(b)["正方形"] == POOL, "nothing moves before the mouse lets go")
    mouse(b, [both], down=False)
    check(places(b)["正方形"] == BOTH and b.js("return document.querySelector('#Sorting .ghost')") is None
          and "正方形を両方に入れました" in said(b),
          f"let go over 両方, the card is there, and said so ({places(b)['正方形']}, {said(b)})")
    # Onto the pile itself, below its place, among its cards.
    pile = b.js("return document.querySelector('#Sorting .pile[data-area=\"0\"] .cards')")
    r = b.js("const r = arguments[0].getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom];", pile)
    mouse(b, between(centre(b, card(b, "正三角形")), ((r[0] + r[2]) / 2, r[3] - 10)))
    check(places(b)["正三角形"] == LINE, f"dropped on 線対称だけ's pile, the card is in it ({places(b)['正三角形']})")
    # Between two places, out of the dialog, and onto the page behind it.
    gap = b.js("""
        const a = document.querySelector('#Sorting .pile[data-area="1"] .cards').getBoundingClientRect();
        const c = document.querySelector('#Sorting .pile[data-area="2"] .cards').getBoundingClientRect();
        return [(a.right + c.left) / 2, (a.top + a.bottom) / 2];""")
    dialog = b.js("const r = document.getElementById('Sorting').getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom];")
    width, height = b.js("return [innerWidth, innerHeight]")
    for where, end in (("on its own pile", centre(b, b.js("return document.getElementById('SortPool')"))),
                       ("between two piles", gap), ("out of the dialog", (dialog[2] + 3, dialog[3] + 3) if dialog[3] + 3 < height else (width - 2, height - 2)),
                       ("at the window's very edge", (0, 0))):
        mouse(b, between(centre(b, card(b, "台形")), end))
        check(places(b)["台形"] == POOL and "台形はそのままです" in said(b)
              and b.js("return document.querySelector('#Sorting .ghost, #Sorting .over, #Sorting.moving')") is None,
              f"dropped {where}, the card stays where it was, and it is said ({said(b)})")
    # Back out of a pile, onto the pile not yet sorted.
    mouse(b, between(centre(b, card(b, "正方形")), centre(b, b.js("return document.getElementById('SortPool')"))))
    check(places(b)["正方形"] == POOL, "dragged back onto the pile not yet sorted, the card is there again")
    # A press without a drag picks the card; nothing moves.
    mouse(b, [centre(b, card(b, "ひし形"))])
    check(b.js("return arguments[0].getAttribute('aria-pressed')", card(b, "ひし形")) == "true"
          and places(b)["ひし形"] == POOL, "a click on a card picks it and moves nothing")
    mouse(b, [centre(b, target(b, BOTH))])
    check(places(b)["ひし形"] == BOTH, "a click on a place then puts it there")
    check(b.js("return document.getElementById('Sorting').open"), "none of that closed the dialog")


def sorting_touch(b, site):
    """A finger: on a tablet it drags a card at once; on a phone, where the
    cards scroll, a swipe scrolls them and a finger that rests first lifts
    one. Two fingers move no card."""
    assert isinstance(b, Chromium)
    b.set_viewport(820, 1180, ratio_of(b), mobile=True)
    b.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    try:
        open_sorting(b, site)
        finger(b, between(centre(b, card(b, "台形")), centre(b, target(b, NEITHER))))
        check(places(b)["台形"] == NEITHER, f"on an iPad a finger drags 台形 to どちらでもない ({places(b)['台形']})")
        kite, rhombus = centre(b, card(b, "たこ形")), centre(b, card(b, "ひし形"))
        touch(b, "touchStart", kite, rhombus)
        for k in range(1, 9):
            touch(b, "touchMove", (kite[0] - 20 * k, kite[1] + 30 * k), (rhombus[0] + 20 * k, rhombus[1] + 30 * k))
        touch(b, "touchEnd")
        check(set(places(b).values()) - {POOL} == {NEITHER} and b.js("return document.querySelector('#Sorting .ghost')") is None,
              f"two fingers on two cards move neither ({places(b)})")

        b.set_viewport(414, 896, ratio_of(b), mobile=True)
        open_sorting(b, site)
        scroll = b.js("return document.querySelector('#Sorting .scroll')")
        top = lambda: b.js("return arguments[0].scrollTop", scroll)  # noqa: E731
        check(b.js("return arguments[0].scrollHeight > arguments[0].clientHeight", scroll),
              "on a phone the cards scroll")
        start = centre(b, card(b, "正八角形"))
        finger(b, between(start, (start[0], start[1] - 200), 10))
        check(top() > 50 and set(places(b).values()) == {POOL},
              f"a quick swipe up over the cards scrolls them and moves none ({top()})")
        # Once the swipe's glide has stopped.
        def settled():
            was = top()
            time.sleep(0.3)
            return top() == was
        wait_for(settled, "the cards stop scrolling")
        name = "S"
        b.js("arguments[0].scrollIntoView({block: 'center'})", card(b, name))
        before = top()
        finger(b, between(centre(b, card(b, name)), centre(b, target(b, POINT)), 10), hold=0.6)
        check(places(b)[name] == POINT and abs(top() - before) < 1,
              f"a finger that rests on S lifts it, and takes it to the place 点対称だけ under the cards, "
              f"scrolling nothing ({places(b)[name]}, {before} → {top()})")
    finally:
        b.cdp("Emulation.setTouchEmulationEnabled", enabled=False)


def sorting_keys(b, site):
    """The keyboard: Tab to a card, Space or Enter picks it and goes to the
    places; Tab and Enter put it there, the focus on the next card; Escape
    lets go of it and keeps the dialog; a sorted card goes back the same
    way."""
    b.set_viewport(1366, 768, ratio_of(b))
    open_sorting(b, site)
    key = lambda k: b.driver.switch_to.active_element.send_keys(k)  # noqa: E731
    for _ in range(30):
        if focused(b) == ["card", "正方形"]:
            break
        key(Keys.TAB)
    check(focused(b) == ["card", "正方形"], f"Tab reaches the card 正方形 ({focused(b)})")
    key(Keys.SPACE)
    check(b.js("return arguments[0].getAttribute('aria-pressed')", card(b, "正方形")) == "true"
          and "正方形をえらびました" in said(b) and focused(b) == ["target", LINE],
          f"Space picks it, says so, and the focus goes to the first place ({said(b)}, {focused(b)})")
    key(Keys.TAB)
    key(Keys.TAB)
    check(focused(b) == ["target", BOTH], f"Tab goes on through the places ({focused(b)})")
    key(Keys.ENTER)
    check(places(b)["正方形"] == BOTH and "正方形を両方に入れました" in said(b)
          and focused(b) == ["card", "正五角形"],
          f"Enter puts it there, says so, and the focus is on the next card ({said(b)}, {focused(b)})")
    key(Keys.ENTER)
    check(b.js("return arguments[0].getAttribute('aria-pressed')", card(b, "正五角形")) == "true",
          "Enter picks a card too")
    key(Keys.ESCAPE)
    check(b.js("return document.getElementById('Sorting').open") and focused(b) == ["card", "正五角形"]
          and b.js("return arguments[0].getAttribute('aria-pressed')", card(b, "正五角形")) == "false"
          and "やめました" in said(b),
          f"Escape lets go of it and keeps the dialog open, the focus back on the card ({focused(b)}, {said(b)})")
    b.js("arguments[0].focus()", card(b, "正方形"))
    key(Keys.SPACE)
    check(focused(b) == ["target", "まだ分けていないカード"],
          f"a sorted card picked, the first place offered is the pile not yet sorted ({focused(b)})")
    key(Keys.ENTER)
    check(places(b)["正方形"] == POOL and focused(b) == ["card", "正方形"],
          f"and Enter puts it back, the focus staying on it ({focused(b)})")
    key(Keys.ESCAPE)
    check(not b.js("return document.getElementById('Sorting').open"), "with nothing picked, Escape closes the dialog")


# Each mark of 答え合わせ on a card: its words, what a screen reader says of
# it, its signs and the look of its badge.
MARKS = MARK_OF + """
    const card = [...document.querySelectorAll('#Sorting .cards .card')].find(c => c.dataset.name === arguments[0]);
    return markOf(card.querySelector('.mark'));
"""


def sorting_marks(b, site):
    """答え合わせ marks every card in words, a wrong one that looks right
    too; 答えを見る writes each card's group on it and moves none."""
    b.set_viewport(1366, 768, ratio_of(b))
    open_sorting(b, site)
    # 台形 has a line of symmetry only where it is isosceles, 平行四辺形 none:
    # the textbooks' table has them under どちらでもない and 点対称だけ.
    for name, title in (("正方形", BOTH), ("正三角形", LINE), ("はじめの図形", POINT), ("直角三角形", NEITHER),
                        ("台形", LINE), ("平行四辺形", BOTH), ("正五角形", BOTH)):
        put(b, name, title)
    press_in = lambda text: click(b, sorting_control(b, text))  # noqa: E731
    press_in("答え合わせ")
    marks = {name: b.js(MARKS, name) for name in ("正方形", "正三角形", "はじめの図形", "直角三角形", "台形", "平行四辺形",
                                                    "正五角形", "円")}
    said_marks = {name: m and m["said"] for name, m in marks.items()}
    check(said_marks == {"正方形": RIGHT, "正三角形": RIGHT, "はじめの図形": RIGHT, "直角三角形": RIGHT,
                         "台形": WRONG, "平行四辺形": WRONG, "正五角形": WRONG, "円": EMPTY},
          f"答え合わせ marks each card in words, 台形 under 線対称だけ and 平行四辺形 under 両方 wrong ({said_marks})")
    check(result(b) == "25まい中 4まい せいかいです。まだのカードが18まいあります。",
          f"and says how many are right, and how many not yet sorted ({result(b)})")
    every = b.js("return [...document.querySelectorAll('#Sorting .cards .card')].map(c => c.dataset.name)")
    signs = [(name, m) for name in every for m in [b.js(MARKS, name)]
             if m and any(sign in m["seen"] + m["extra"] for sign in "○×✓✔〇")]
    check(signs == [], f"no mark shows ○, × or ✓ ({signs[:2]})")
    right, wrong, empty = marks["正方形"], marks["台形"], marks["円"]
    check("★" in right["seen"] and "！" in wrong["seen"] and right["seen"] != right["said"],
          f"right has a star, wrong a ！, seen and not said ({right['seen']}, {wrong['seen']})")
    drawn = lambda m: m["border"][0] not in ("none", "hidden") and float(m["border"][1][:-2]) >= 1  # noqa: E731
    check(drawn(right) and drawn(wrong) and right["border"][0] != wrong["border"][0]
          and right["border"][2] != wrong["border"][2] and empty["border"][:3] != right["border"][:3],
          f"each is a badge of its own shape and border, not only its colour ({right['border']}, {wrong['border']})")
    name_of = b.js("const c = arguments[0].cloneNode(true);"
                   "for (const h of c.querySelectorAll('[aria-hidden=\"true\"]')) h.remove();"
                   "return c.textContent.replace(/\\s+/g, '')", card(b, "台形"))
    check(name_of == "台形ちがう", f"a screen reader hears the mark with the card's name ({name_of})")

    before = places(b)
    show = sorting_control(b, "答えを見る")
    press_in("答えを見る")
    answers = b.js(SEEN + """
        const out = {};
        for (const c of document.querySelectorAll('#Sorting .cards .card')) {
            const a = c.querySelector('.answer');
            out[c.dataset.name] = a ? seen(a) : null;
        }
        return out;""")
    check(b.js("return arguments[0].getAttribute('aria-pressed')", show) == "true"
          and "✓" in b.js("return getComputedStyle(arguments[0], '::before').content", show),
          "答えを見る shows it is on, by a mark too")
    check(answers["台形"] == "答えどちらでもない" and answers["平行四辺形"] == "答え点対称だけ"
          and answers["正方形"] == "答え両方" and answers["円"] == "答え両方" and answers["正九角形"] == "答え線対称だけ"
          and all(answers.values()),
          f"答えを見る writes every card's group on it ({answers})")
    check(places(b) == before and said_marks["台形"] == b.js(MARKS, "台形")["said"],
          "it moves no card, and the marks stay")
    bare = b.js("""
        const out = [];
        const walk = document.createTreeWalker(document.getElementById('Sorting'), NodeFilter.SHOW_TEXT);
        for (let n = walk.nextNode(); n; n = walk.nextNode())
            if (/[称軸]/.test(n.textContent) && !n.parentElement.closest('ruby')) out.push(n.textContent);
        return out;""")
    check(bare == [], f"称 carries its reading wherever the dialog shows it ({bare[:3]})")
    put(b, "台形", NEITHER)
    check(b.js(MARKS, "台形") is None and result(b) == "" and b.js("return arguments[0].textContent", card(b, "台形")).count("答え") == 1,
          "a card moved loses its mark and the count goes; the answers stay while 答えを見る is on")
    kept = {name: (b.js(MARKS, name) or {}).get("said") for name in ("正方形", "平行四辺形", "円")}
    check(kept == {"正方形": RIGHT, "平行四辺形": WRONG, "円": EMPTY},
          f"the cards not moved keep their marks ({kept})")
    press_in("答えを見る")
    check(b.js("return document.querySelector('#Sorting .answer')") is None, "答えを見る again takes them away")


def sorting_pick_stays(b, site):
    """A card picked stays picked, as the line says, through 答え合わせ and
    through けす answered やめる: the next place pressed takes it. A place or
    a pile pressed with no card picked says to pick one first."""
    b.set_viewport(1366, 768, ratio_of(b))
    open_sorting(b, site)
    put(b, "正方形", BOTH)
    picked = lambda: b.js("return [...document.querySelectorAll('#Sorting .card[aria-pressed=\"true\"]')]"  # noqa: E731
                          ".map(c => c.dataset.name)")
    for what, steps in (("答え合わせ", [("答え合わせ", "#Sorting")]),
                        ("けす and やめる", [("けす", "#Sorting"), ("やめる", "#SortingAsk")])):
        click(b, card(b, "円"))
        for text, within in steps:
            click(b, sorting_control(b, text, within))
        check(picked() == ["円"] and "円をえらびました" in said(b),
              f"after {what} the card is still picked, as the line says ({picked()}, {said(b)})")
        click(b, target(b, LINE))
        check(places(b)["円"] == LINE and picked() == [], f"and the place pressed next takes it ({places(b)['円']})")
        put(b, "円", POOL)
    check(b.js(MARKS, "正方形") is not None, "the card not moved keeps the mark 答え合わせ gave it")
    for where, element in (("place", target(b, POINT)),
                           ("pile", b.js("return document.querySelector('#Sorting .pile[data-area=\"1\"] .cards')"))):
        # Picked and let go: the line says so.
        click(b, card(b, "円"))
        click(b, card(b, "円"))
        mouse(b, [centre(b, element)])
        check("先にカードをえらびましょう" in said(b) and places(b)["正方形"] == BOTH,
              f"a {where} pressed with no card picked says to pick one first ({said(b)})")


def sorting_clear(b, site):
    """けす asks first, in the page; Escape keeps the cards; ぜんぶけす puts
    every card back, also after a reload."""
    open_sorting(b, site)
    b.js("window.asked = 0; window.confirm = function () { ++window.asked; return true; };")
    put(b, "正方形", BOTH)
    put(b, "T", LINE)
    asking = lambda: b.js("const d = document.getElementById('SortingAsk');"  # noqa: E731
                          "return d.open ? [d.getAttribute('role'), d.textContent, d.contains(document.activeElement)] : null")
    clear = sorting_control(b, "けす")
    b.js("arguments[0].focus()", clear)
    b.driver.switch_to.active_element.send_keys(Keys.ENTER)
    question = asking()
    check(question and question[0] == "alertdialog" and "けしますか" in question[1] and question[2]
          and places(b)["正方形"] == BOTH and focused(b)[1] == "やめる",
          f"Enter on けす asks in the page, the focus on やめる, and moves nothing yet ({question}, {focused(b)})")
    b.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
    wait_for(lambda: asking() is None, "Escape closes the question")
    check(places(b)["正方形"] == BOTH and b.js("return document.getElementById('Sorting').open")
          and focused(b)[1] == "けす",
          f"Escape keeps the cards and the dialog; the focus is on けす again ({focused(b)})")
    click(b, clear)
    click(b, sorting_control(b, "ぜんぶけす", "#SortingAsk"))
    check(set(places(b).values()) == {POOL} and asking() is None and focused(b)[1] == "けす"
          and b.js("return window.asked") == 0,
          f"ぜんぶけす puts every card back, never through the browser's confirm() ({focused(b)})")
    open_sorting(b, site, keep=True)
    check(set(places(b).values()) == {POOL}, "and after a reload too")


def sorting_two_tabs(b, site):
    """The cards open in two tabs, as a pupil who opens the class link
    twice has them: each tab follows the other's moves as they happen, and
    neither writes its older copy over the other's newer one; a card moved
    in both is where it was moved last, the others where they were put."""
    b.set_viewport(1366, 768, ratio_of(b))
    open_sorting(b, site)
    put(b, "正方形", BOTH)
    eight = ["正三角形", "正五角形", "正六角形", "長方形", "ひし形", "平行四辺形", "N", "T"]
    first, second = open_tab(b)
    try:
        open_sorting(b, site, keep=True)
        check(places(b)["正方形"] == BOTH, "a second tab opens with the first's cards")
        put_right(b, eight)
        right = places(b)
        b.driver.switch_to.window(first)
        wait_for(lambda: all(places(b)[n] == right[n] for n in eight), "the first tab shows the second's eight cards",
                 timeout=5)
        put(b, "台形", NEITHER)
        b.driver.switch_to.window(second)
        wait_for(lambda: places(b)["台形"] == NEITHER, "the second tab shows the first's move", timeout=5)
        put(b, "正方形", POINT)
        b.driver.switch_to.window(first)
        wait_for(lambda: places(b)["正方形"] == POINT and "ほかのタブで" in said(b),
                 "the first tab shows the second's move of a card it had moved too, and says why", timeout=5)
        put(b, "円", BOTH)
    finally:
        close_tab(b, first)
    open_sorting(b, site, keep=True)
    got = {name: area for name, area in places(b).items() if area != POOL}
    want = dict({n: right[n] for n in eight}, 台形=NEITHER, 正方形=POINT, 円=BOTH)
    check(got == want, f"after a reload every card is where either tab put it last ({got})")


def sorting_kept(b, site):
    """The cards stay where they were put after a reload; anything else
    under the key is ignored, never an error."""
    open_sorting(b, site)
    put(b, "正方形", BOTH)
    put(b, "Z", POINT)
    put(b, "正方形", LINE)
    open_sorting(b, site, keep=True)
    kept = places(b)
    check(kept["正方形"] == LINE and kept["Z"] == POINT and list(kept.values()).count(POOL) == 23,
          f"a reload keeps where every card was put ({[(k, v) for k, v in kept.items() if v != POOL]})")
    stored = json.loads(b.js("return localStorage.getItem(arguments[0])", KEY))
    check(stored == {"version": 1, "areas": {"正方形": "line", "Z": "point"}}, f"kept by name, versioned ({stored})")
    for junk, want in (("{not json", {}), ("null", {}), ("[1, 2]", {}), ('"line"', {}), ('{"version": 7}', {}),
                       ('{"version": 2, "areas": {"正方形": "both"}}', {}),
                       ('{"version": 1, "areas": ["both"]}', {}),
                       ('{"version": 1, "areas": null}', {}),
                       ('{"version": "1", "areas": {"正方形": "both"}}', {}),
                       ('{"version": 1, "areas": {"正方形": 2, "台形": "両方", "T": null, "H": {"area": "both"}}}', {}),
                       ('{"version": 1, "areas": {"正方形": "both", "台形": "up", "円": "pool", "五角形": "line",'
                        ' "__proto__": "line", "toString": "point"}}', {"正方形": BOTH})):
        b.js("localStorage.setItem(arguments[0], arguments[1])", KEY, junk)
        open_sorting(b, site, keep=True)
        got = {k: v for k, v in places(b).items() if v != POOL}
        check(got == want and len(places(b)) == 25, f"kept {junk}: only what makes sense is taken ({got})")
    # What the page does not know stays, with the card moved beside it.
    foreign = {"version": 1, "areas": {"五角形": "line", "正方形": "up", "H": "both"}, "by": "a later page"}
    b.js("localStorage.setItem(arguments[0], arguments[1])", KEY, json.dumps(foreign))
    open_sorting(b, site, keep=True)
    put(b, "Z", POINT)
    put(b, "H", POOL)
    stored = json.loads(b.js("return localStorage.getItem(arguments[0])", KEY))
    check(stored == {"version": 1, "areas": {"五角形": "line", "正方形": "up", "Z": "point"}, "by": "a later page"},
          f"a card moved changes only its own place in what is kept ({stored})")
