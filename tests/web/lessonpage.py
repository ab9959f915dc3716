"""What every part of the lesson page's browser test uses: loading the page, finding
a control by its visible text, reading the canvas."""

from selenium.webdriver.common.action_chains import ActionChains
from web_test import Failed, wait_for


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

MODES = {"point": "点対称", "line": "線対称", "construction": "作図", "findcentre": "中心をさがそう", "myfigure": "自分の図形"}
POINT = ["図形", "対応する点", "写しを点線で", "180°回す", "中心をもどす", "しらべよう"]
LINE = ["図形", "対応する点", "写しを点線で", "軸を左に回す", "軸を右に回す", "折る", "しらべよう"]
CONSTRUCTION = ["まえの問題", "つぎの問題", "ひとつもどす", "やりなおす", "たしかめる", "しらべよう"]
FINDCENTRE = ["図形", "ひとつもどす", "やりなおす", "たしかめる", "しらべよう"]
MYFIGURE = ["ひとつもどす", "やりなおす", "しらべる", "しらべよう"]


def ratio_of(b):
    """The browser's pixel ratio: WebKit's here is always 1."""
    return getattr(b, "ratio", 1)


def url(site, page="lesson.html"):
    return site.url + page


def load(b, address):
    b.load(address, "return document.getElementById('Label2').textContent === '0°'"
                    " && document.fonts.status === 'loaded' && typeof Module !== 'undefined'"
                    " && Module.calledRun && (document.getElementById('Figure') === null"
                    "     || document.getElementById('Figure').options.length > 0)")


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


def remote(b, key, times=1):
    """A key as a presenter's remote sends it, to whatever has the focus."""
    for _ in range(times):
        ActionChains(b.driver).send_keys(key).perform()


def said(b):
    return b.js("return document.getElementById('Announcement').textContent")


# ---- Line symmetry ---------------------------------------------------------------

def choose(b, name):
    b.js("const s = document.getElementById('Figure');"
         "s.value = [...s.options].find(o => o.textContent === arguments[0]).value;"
         "s.dispatchEvent(new Event('change'));", name)


# ---- Offline and from a file ------------------------------------------------------

def console_errors(b):
    # The test's own reading of the canvas, many times over, draws a hint
    # that a pupil's use never does.
    return [e for e in b.driver.get_log("browser") if e["level"] in ("SEVERE", "WARNING")
            and "willReadFrequently" not in e["message"]]


def centre_dot(b):
    """The red at 0°, where the copy covers the figure: the centre dot."""
    b.click_js("Command3")
    return reds(b)


# A mark of 答え合わせ as seen and as said, and the shape of its border
# (`markOf(element)` in the page; null where there is none).
MARK_OF = """
    const markOf = m => {
        if (!m)
            return null;
        const said = m.cloneNode(true);
        for (const hidden of said.querySelectorAll('[aria-hidden="true"]')) hidden.remove();
        const s = getComputedStyle(m);
        const extra = [getComputedStyle(m, '::before').content, getComputedStyle(m, '::after').content]
            .filter(c => c !== 'none' && c !== 'normal').join('');
        return { seen: m.textContent.replace(/\\s+/g, ''), said: said.textContent.trim(), extra: extra,
                 border: [s.borderTopStyle, s.borderTopWidth, s.borderTopLeftRadius], colour: s.color };
    };
"""


# ---- Two tabs ---------------------------------------------------------------------

def open_tab(b):
    """A second tab of the same browser, as a pupil who opens the class
    link twice has, shown: the handles of the first and the second."""
    first = b.driver.current_window_handle
    b.driver.switch_to.new_window("tab")
    return first, b.driver.current_window_handle


def close_tab(b, first):
    """The tab shown closed, and the first shown again."""
    if b.driver.current_window_handle != first:
        b.driver.close()
    b.driver.switch_to.window(first)
