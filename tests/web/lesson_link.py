"""A link to the lesson page's state: the address bar following it, the page
opened at it exactly as it was, fragments that are no link refused, and
the QR code read back by a real decoder."""

import os
import re
import subprocess
import tempfile
import time

from selenium.webdriver.common.keys import Keys
from web_test import check, Chromium, wait_for
from lessonpage import SEEN, canvas, choose, console_errors, label, load, mode, press, said, url
from lesson_myfigure import KEY, draw
from lesson_line import moved_shown

NOTE = "リンクを読み取れませんでした。はじめの画面です。"
PARALLELOGRAM = [(0, 0), (4, 0), (5, 2), (1, 2), (0, 0)]


def core_state(b):
    return b.js("return Module.UTF8ToString(Module._lesson_state())")


def followed(b):
    """The address bar, once it has caught up with the core."""
    def caught_up():
        state = core_state(b)
        want = "" if re.fullmatch(r"v=[0-9]+", state) else "#" + state
        return b.js("return location.hash") == want
    wait_for(caught_up, "the address bar follows the state")
    return b.js("return location.href")


def open_link(b, address):
    """A fresh page at `address`: another page first, as a pasted link opens."""
    b.driver.get("about:blank")
    b.driver.get(address)
    wait_for(lambda: b.js("return typeof Module !== 'undefined' && Module.calledRun === true"
                          " && document.fonts.status === 'loaded'"
                          " && document.getElementById('Figure').options.length > 0"),
             "the page has started")


def seen(b):
    """What a pupil sees of the state: the canvas, the label, the mode, the
    chooser, every toggle and every sentence of the panel. The box without
    the focus: its cursor is where the keys are, no part of the state."""
    b.js("document.activeElement.blur()")
    return {
        "canvas": canvas(b),
        "label": label(b),
        "mode": b.js("return document.querySelector('input[name=mode]:checked').value"),
        "body": b.js("return document.body.dataset.mode"),
        "figure": b.js("return document.getElementById('Figure').value"),
        "pressed": b.js("return [...document.querySelectorAll('#Panel [aria-pressed]')]"
                        ".map(e => e.id + '=' + e.getAttribute('aria-pressed'))"),
        "words": b.js(SEEN + "return [...document.querySelectorAll('#Panel .result, #Panel .instruction,"
                      " #Panel .task')].filter(e => !e.closest('[hidden]')).map(seen)"),
        "letters": b.js("return [...document.querySelectorAll('#Labels span')].map(e => e.textContent)"),
    }


def turn_point(b):
    choose(b, "平行四辺形")
    b.click_js("Command1", 7)
    press(b, "対応する点")
    press(b, "写しを点線で")
    b.js("document.getElementById('Picture1').focus()")
    picture = b.driver.find_element("id", "Picture1")
    picture.send_keys(Keys.SPACE, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_UP)


def fold_line(b):
    mode(b, "line")
    choose(b, "正五角形")
    press(b, "軸を左に回す")
    press(b, "軸を左に回す")
    press(b, "対応する点")
    press(b, "折る")
    wait_for(lambda: "折りました" in said(b), "the fold has ended", timeout=10)


def construct(b):
    mode(b, "construction")
    press(b, "つぎの問題")
    draw(b, [(0, 0), (-3, 2), (2, -4)])
    press(b, "たしかめる")


def find_centre(b):
    mode(b, "findcentre")
    choose(b, "平行四辺形")
    b.js("for (const k of [0, 2, 1, 3])"
         "  document.querySelector('#Corners button[data-corner=\"' + k + '\"]').click()")
    press(b, "たしかめる")
    wait_for(lambda: label(b) == "180°", "たしかめる has turned the copy", timeout=10)


def own_figure(b):
    mode(b, "myfigure")
    draw(b, PARALLELOGRAM)
    press(b, "しらべる")


def own_figure_turned(b):
    own_figure(b)
    mode(b, "point")
    choose(b, "自分の図形")
    b.click_js("Command2", 5)


STATES = [
    ("the start", lambda b: None),
    ("点対称: a figure turned, the centre moved, both options", turn_point),
    ("線対称: the axis turned and folded", fold_line),
    ("作図: the next task drawn and checked", construct),
    ("中心をさがそう: two joins checked", find_centre),
    ("自分の図形: a figure made and examined", own_figure),
    ("the pupil's own figure turned in 点対称", own_figure_turned),
]


def link_round_trip(b, site):
    """Each state opened again from its address in a fresh page: the same
    pixels, label, toggles and words. The address bar followed each change
    without a new entry in the history."""
    for name, steps in STATES:
        load(b, url(site))
        b.js("localStorage.clear()")
        load(b, url(site))
        history = b.js("return history.length")
        steps(b)
        address = followed(b)
        check(b.js("return history.length") == history,
              f"{name}: the address bar followed without a new history entry ({address})")
        before = seen(b)
        open_link(b, address)
        after = seen(b)
        differ = [k for k in before if before[k] != after[k]]
        check(not differ, f"{name}: opened at its link, it is as it was ({differ}, {address})")
        check(b.js("return location.href") == address and b.js(
              "return document.getElementById('LinkNote').hidden"), f"{name}: the address stays, no note")


# Fragments that are no state of ours: each opens the start with the note,
# runs nothing and says nothing in the console.
REFUSED = [
    "<img src=x onerror=window.pwned=1>",
    "v=1&m=<script>window.pwned=1</script>",
    "v=1&m=%22%3E%3Cimg%20src%3Dx%20onerror%3Dwindow.pwned%3D1%3E",
    "javascript:window.pwned=1",
    "v=3&a=90",
    "v=1&a=93",
    "v=1&a=NaN",
    "v=1&a=1e9",
    "v=1&a=" + "9" * 400,
    "v=1&a=90&a=96",
    "v=1&m=line&x=2",
    "v=1&f=999",
    "v=1&m=construction&s=1,2;",
    "v=1&m=myfigure&g=0,0;2,2;2,0;0,2",
    "v=1&f=3&c=1,",
    "v=2&m=construction&c=1,1",
    "%E0%A4%A",
    "v=1&" + "a" * 200000,
]


def link_refused(b, site):
    load(b, url(site))
    b.js("localStorage.clear()")
    load(b, url(site))
    start = canvas(b)
    for fragment in REFUSED:
        open_link(b, url(site) + "#" + fragment)
        shown = canvas(b)
        what = fragment[:60]
        check(shown == start and label(b) == "0°" and b.js("return document.body.dataset.mode") == "point",
              f"「{what}」 opens the start")
        check(not b.js("return document.getElementById('LinkNote').hidden")
              and b.js(SEEN + "return seen(document.getElementById('LinkNote'))") == NOTE
              and said(b) == NOTE, f"「{what}」: the page says the link could not be read")
        check(b.js("return window.pwned === undefined && document.querySelector('dialog[open]') === null"
                   " && document.querySelectorAll('img').length === 2"),
              f"「{what}」: nothing in it runs or is shown")
        check(b.js("return location.hash") == "", f"「{what}」: the address bar has the start's address")
    # The note goes with the next action.
    b.driver.find_element("id", "Command1").click()
    check(b.js("return document.getElementById('LinkNote').hidden"), "the note goes at the next action")
    if isinstance(b, Chromium):
        said_there = console_errors(b)
        check(said_there == [], f"and none of them said anything in the console ({said_there})")


def link_pasted(b, site):
    """A link pasted into the address bar of the page already open: its
    state shown; one that is no link leaves the page as it was, and says so."""
    load(b, url(site))
    b.click_js("Command1", 5)
    b.js("location.hash = 'v=1&m=line&f=2&x=90&l=40'")
    wait_for(lambda: label(b) == "軸 90°" and b.js("return document.body.dataset.mode") == "line"
             and b.js("return document.getElementById('Fold').getAttribute('aria-pressed')") == "true",
             "the pasted link's state is shown: 線対称, the axis at 90°, folded")
    shown = canvas(b)
    b.js("location.hash = 'v=1&m=line&x=2'")
    wait_for(lambda: not b.js("return document.getElementById('LinkNote').hidden"), "the note shows")
    check(canvas(b) == shown and label(b) == "軸 90°" and said(b) == "リンクを読み取れませんでした。"
          and b.js("return document.getElementById('LinkNote').innerText.replace(/\\s+/g, '')")
          == "リンクを読み取れませんでした。",
          f"a pasted fragment that is no link changes nothing, and the page says so ({said(b)})")


def link_lends_own_figure(b, site):
    """A link with someone's own figure shows it, but the figure a pupil
    keeps in the browser stays theirs until they make another."""
    kept = '{"version": 1, "corners": "0,0;4,0;4,3"}'
    load(b, url(site))
    b.js("localStorage.setItem(arguments[0], arguments[1])", KEY, kept)
    open_link(b, url(site) + "#v=1&m=myfigure&g=1,1;5,1;5,4")
    check(core_state(b) == "v=2&m=myfigure&g=1,1;5,1;5,4", "the link's own figure is shown")
    check(b.js("return localStorage.getItem(arguments[0])", KEY) == kept,
          "and the pupil's own figure is still kept in the browser")
    open_link(b, url(site))
    check("g=0,0;4,0;4,3" in core_state(b), "the page opened without the link shows the pupil's own again")
    open_link(b, url(site) + "#v=1&m=myfigure&g=1,1;5,1;5,4")
    press(b, "やりなおす")
    check(b.js("return localStorage.getItem(arguments[0])", KEY) == kept,
          "the link's figure cleared, the pupil's own is still kept")
    draw(b, [(0, 0), (3, 0), (0, 3), (0, 0)])
    check('"0,0;3,0;0,3"' in (b.js("return localStorage.getItem(arguments[0])", KEY) or ""),
          "once the pupil makes another, it is theirs, kept")
    b.js("localStorage.clear()")


def decoded(b, element_id):
    """What zbarimg reads in a screenshot of the element, as a camera would."""
    width, height, data = b.screenshot()
    left, top, w, h = b.rect(element_id)
    ratio = b.js("return devicePixelRatio")
    with tempfile.TemporaryDirectory() as work:
        raw = os.path.join(work, "shot.rgba")
        with open(raw, "wb") as f:
            f.write(data)
        png = os.path.join(work, "code.png")
        subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", "rgba:" + raw, "-crop",
                        f"{round(w * ratio)}x{round(h * ratio)}+{round(left * ratio)}+{round(top * ratio)}",
                        png], check=True)
        out = subprocess.run(["zbarimg", "--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", png],
                             capture_output=True, text=True, timeout=60)
    return out.stdout.rstrip("\n")


def link_qr(b, site):
    """The link and its QR code, for the start and the longest state; the
    code large on a projector, read back exactly."""
    b.set_viewport(1920, 1080, getattr(b, "ratio", 1))
    load(b, url(site))
    b.js("localStorage.clear()")
    load(b, url(site))
    for name, steps in [("the start", lambda b: None), ("the longest state", longest)]:
        steps(b)
        address = followed(b)
        press(b, "リンク")
        wait_for(lambda: b.js("return document.getElementById('Link').open"), "the link's dialog opens")
        check(b.js("return document.getElementById('LinkText').value") == address,
              f"{name}: the dialog shows the link ({address}, {len(address)} characters)")
        b.js("document.getElementById('ShowQr').click()")
        wait_for(lambda: b.js("return document.getElementById('Qr').open"), "the QR code's dialog opens")
        check(b.js("return document.getElementById('QrLink').textContent") == address,
              f"{name}: the link is written under the code")
        side = b.rect("QrCode")[2]
        shorter = min(b.viewport()[:2])
        check(side >= 0.6 * shorter, f"{name}: the code is {side:.0f} px, at least 60% of {shorter} on a projector")
        # The screen may be a frame or two behind the dialog just opened.
        got = None
        for _ in range(10):
            got = decoded(b, "QrCode")
            if got:
                break
            time.sleep(0.3)
        check(got == address, f"{name}: zbarimg reads the code as the link ({got!r})")
        check(not b.js("return document.getElementById('QrLocal').hidden"),
              "on 127.0.0.1 the dialog says pupils' devices cannot open the address")
        b.js("document.getElementById('CloseQr').click()")
        wait_for(lambda: not b.js("return document.getElementById('Qr').open"), "とじる closes it")
    b.set_viewport(1366, 768, getattr(b, "ratio", 1))


def longest(b):
    """The pupil's own figure of 16 corners, the most there may be, chosen
    turned about a moved centre with both options; another begun."""
    mode(b, "myfigure")
    ring = [(x, -7) for x in range(-11, 12, 3)] + [(x, 7) for x in range(10, -12, -3)]
    draw(b, ring + [ring[0]])
    mode(b, "point")
    choose(b, "自分の図形")
    b.click_js("Command2", 40)
    press(b, "対応する点")
    press(b, "写しを点線で")
    b.js("document.getElementById('Picture1').focus()")
    b.driver.find_element("id", "Picture1").send_keys(Keys.SPACE, *[Keys.ARROW_LEFT] * 12, *[Keys.ARROW_DOWN] * 9)
    mode(b, "myfigure")
    press(b, "ひとつもどす")
    press(b, "ひとつもどす")


def link_copy(b, site):
    """「リンクをコピー」 puts the link on the clipboard, or leaves it selected
    to copy."""
    load(b, url(site))
    b.click_js("Command1", 3)
    address = followed(b)
    if isinstance(b, Chromium):
        b.cdp("Browser.grantPermissions", permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    press(b, "リンク")
    press(b, "リンクをコピー")
    wait_for(lambda: b.js("return document.getElementById('LinkResult').textContent") != "", "a sentence says how")
    sentence = b.js("return document.getElementById('LinkResult').textContent")
    if sentence == "コピーしました。" and isinstance(b, Chromium):
        copied = b.driver.execute_async_script(
            "const done = arguments[0]; navigator.clipboard.readText().then(done, () => done(null))")
        check(copied == address, f"the clipboard holds the link ({copied})")
    else:
        field = b.js("const f = document.getElementById('LinkText');"
                     "return [f.value.substring(f.selectionStart, f.selectionEnd), document.activeElement.id]")
        check(sentence == "コピーしました。" or field == [address, "LinkText"],
              f"else the link is selected in its field to copy ({sentence}, {field})")
    b.js("document.getElementById('CloseLink').click()")


def link_from_file(b, site_dir):
    """Opened from a file: the state after '#' is read there too, and the QR
    dialog says the address is this computer's alone."""
    address = "file://" + os.path.join(site_dir, "lesson.html") + "#v=1&m=line&f=2&x=90&l=40"
    open_link(b, address)
    check(label(b) == "軸 90°" and b.js("return document.getElementById('Fold').getAttribute('aria-pressed')")
          == "true", f"from file:// the link opens 線対称 folded at 90° ({label(b)})")
    press(b, "リンク")
    b.js("document.getElementById('ShowQr').click()")
    wait_for(lambda: b.js("return document.getElementById('Qr').open"), "the QR code's dialog opens")
    check(b.js(SEEN + "return seen(document.getElementById('QrLocal'))")
          == "このアドレスは、このコンピューターの中だけのものです。子どもの端末では開けません。"
          and b.js("return document.querySelector('#QrCode svg') !== null"),
          "over file:// the dialog says pupils' devices cannot open it, and shows the code all the same")
    b.js("document.getElementById('CloseQr').click()")


def link_first_version(b, site):
    """Links handed out before both pages wrote the second version open as
    they did: the figure by the lesson page's number, the centre in the
    mode that turns or folds about it, and the start's values written out."""
    load(b, url(site))
    b.js("localStorage.clear()")
    open_link(b, url(site) + "#v=1&f=5&a=90")
    check(label(b) == "90°" and b.js("return document.getElementById('Figure').selectedOptions[0].textContent")
          == "長方形", f"the first version's f=5 is still 長方形 here ({label(b)})")
    open_link(b, url(site) + "#v=1&f=3&c=4,2&a=180")
    check(core_state(b) == "v=2&f=3&c=4,2&a=180" and moved_shown(b, "ResetCentre", "CentreMoved")[:2] == [True, True],
          f"a centre in a 点対称 link moves 点対称's centre, said on the panel ({core_state(b)})")
    mode(b, "line")
    check(core_state(b) == "v=2&m=line&f=3" and moved_shown(b, "ResetAxis", "AxisMoved")[:2] == [False, False],
          f"and not 線対称's axis ({core_state(b)})")
    open_link(b, url(site) + "#v=1&m=line&f=2&c=-5,-3&x=90")
    check(core_state(b) == "v=2&m=line&f=2&c=-5,-3&x=90" and moved_shown(b, "ResetAxis", "AxisMoved")[:2] == [True, True],
          f"a centre in a 線対称 link moves its axis ({core_state(b)})")
    mode(b, "point")
    check(core_state(b) == "v=2&f=2", f"and not 点対称's centre ({core_state(b)})")
    for written_out in ("v=1&f=0&a=0", "v=2&m=point&f=0&c=0,0&a=0", "v=2&m=line&x=0&l=0"):
        open_link(b, url(site) + "#" + written_out)
        check(b.js("return document.getElementById('LinkNote').hidden") and label(b) in ("0°", "軸 0°"),
              f"「{written_out}」, the start's values written out, is read")


def link_reload_at_once(b, site):
    """A reload straight after a change brings back the change, not what was
    shown a moment before (the address bar follows at most every 0.3 s)."""
    load(b, url(site))
    for clicks in (1, 2, 3):
        b.click_js("Command1", clicks)
        before = label(b)
        b.driver.refresh()
        wait_for(lambda: b.js("return typeof Module !== 'undefined' && Module.calledRun === true"
                              " && document.fonts.status === 'loaded'"), "the page has reloaded")
        wait_for(lambda: label(b) == before, f"reloaded at once after {clicks} clicks, it shows {before} ({label(b)})")
