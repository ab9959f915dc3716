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


def ratio_of(b):
    """The browser's pixel ratio: WebKit's here is always 1."""
    return getattr(b, "ratio", 1)


def url(site, page="lesson.html"):
    return site.url + page


def load(b, address):
    b.driver.get(address)
    wait_for(lambda: b.js("return document.getElementById('Label2').textContent === '0°'"
                          " && document.fonts.status === 'loaded' && typeof Module !== 'undefined'"
                          " && Module.calledRun && (document.getElementById('Figure') === null"
                          "     || document.getElementById('Figure').options.length > 0)"),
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


# ---- Layout at the class sizes -----------------------------------------------------

# A Chromebook, a projector, an iPad either way round (by touch) and a phone.
CLASS_SIZES = [(1366, 768), (1920, 1080), (820, 1180), (1180, 820), (414, 896)]
TOUCH_SIZES = {(820, 1180), (1180, 820), (414, 896)}
# The least room between two controls, and the least between a control's
# words and its edges, in CSS pixels.
APART = 8
INSIDE = 2

# What the layout checks look at, measured in the page: the controls of the
# panel, the table or the table's question (`arguments[0]`), each with its
# border box, its padding box and the box of its words; the rows of the
# panel; the sizes of the panel's words; the table's boxes.
MEASURE = """
    const scope = arguments[0];
    const seen = e => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    const rect = r => [r.left, r.top, r.right, r.bottom];
    const probe = (font, words) => {
        const s = document.createElement('span');
        s.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;font:' + font;
        s.textContent = words;
        document.body.appendChild(s);
        const w = s.getBoundingClientRect().width;
        s.remove();
        return w;
    };
    const padding = e => { const r = e.getBoundingClientRect();
                           return [r.left + e.clientLeft, r.top + e.clientTop,
                                   r.left + e.clientLeft + e.clientWidth, r.top + e.clientTop + e.clientHeight]; };
    const root = { panel: '#Panel', table: '#Table', ask: '#ClearAsk' }[scope];
    const controls = [...document.querySelectorAll(root + ' button, ' + root + ' select, ' + root + ' a, '
                                                   + root + ' .switch')]
        .filter(e => seen(e) && (scope !== 'table' || !e.closest('#ClearAsk')));
    const u = document.getElementById('Form1').getBoundingClientRect().width / 414;
    const out = { u: u, controls: [] };
    for (const e of controls) {
        // A switch shows its words on the face beside its hidden radio.
        const face = e.classList.contains('switch') ? e.querySelector('span') : e;
        const style = getComputedStyle(face);
        const c = { name: (e.id || e.className) + ' 「' + e.textContent.trim() + '」',
                    box: rect(e.getBoundingClientRect()), padding: padding(face),
                    size: parseFloat(style.fontSize), scrolls: e.closest('.scroll') !== null };
        // What shows of it: the table's rows are cut off where they scroll.
        c.shown = c.box;
        if (c.scrolls) {
            const v = padding(e.closest('.scroll'));
            c.shown = [Math.max(c.box[0], v[0]), Math.max(c.box[1], v[1]),
                       Math.min(c.box[2], v[2]), Math.min(c.box[3], v[3])];
            if (c.shown[0] >= c.shown[2] || c.shown[1] >= c.shown[3])
                c.shown = null;
        }
        if (e.tagName === 'SELECT') {
            // Its words and the arrow beside them.
            const option = e.selectedOptions[0];
            const pad = padding(e);
            const left = pad[0] + parseFloat(style.paddingLeft);
            c.words = [left, pad[1], left + probe(style.font, option ? option.textContent : '') + 1.25 * c.size,
                       pad[3]];
        } else {
            c.words = [Infinity, Infinity, -Infinity, -Infinity];
            const walk = document.createTreeWalker(face, NodeFilter.SHOW_TEXT);
            for (let n = walk.nextNode(); n; n = walk.nextNode()) {
                const range = document.createRange();
                range.selectNodeContents(n);
                for (const r of range.getClientRects())
                    c.words = [Math.min(c.words[0], r.left), Math.min(c.words[1], r.top),
                               Math.max(c.words[2], r.right), Math.max(c.words[3], r.bottom)];
            }
            // The mark of a pressed toggle, in front of its words.
            const marked = [face, ...face.querySelectorAll('*')].map(m => getComputedStyle(m, '::before').content)
                .find(m => m && m !== 'none' && m !== 'normal');
            if (marked)
                c.words[0] -= probe(style.font, JSON.parse(marked.split(' / ')[0]));
        }
        out.controls.push(c);
    }
    const panel = document.getElementById('Panel');
    out.panel = rect(panel.getBoundingClientRect());
    // The panel's rows, and those of the block of a mode inside it.
    out.rows = [];
    for (const row of panel.children) {
        if (!seen(row) || getComputedStyle(row).position === 'absolute')
            continue;
        const inner = row.tagName === 'DIV' && !row.classList.contains('row') ? [...row.children] : [row];
        for (const r of inner)
            if (seen(r))
                out.rows.push([(r.id || r.className), ...rect(r.getBoundingClientRect())]);
    }
    out.words = [...panel.querySelectorAll('.task, .result'), ...controls]
        .filter(seen).map(e => [(e.id || e.className), parseFloat(getComputedStyle(e).fontSize)]);
    const table = document.getElementById('Table');
    if (table.open) {
        const t = table.getBoundingClientRect(), s = getComputedStyle(table);
        const inner = [t.left + table.clientLeft + parseFloat(s.paddingLeft),
                       t.right - table.clientLeft - parseFloat(s.paddingRight)];
        const scroll = table.querySelector('.scroll');
        out.table = { inner: inner, scroll: [scroll.scrollWidth, scroll.clientWidth],
                      outside: [...table.querySelectorAll('*')]
                          .filter(e => seen(e) && !e.closest('rt') && !e.closest('#ClearAsk'))
                          .map(e => [e.tagName + '#' + e.id + '.' + e.className, ...rect(e.getBoundingClientRect())])
                          .filter(([, l, , r]) => l < inner[0] - 0.5 || r > inner[1] + 0.5) };
    }
    return out;
"""

# Which of the words of a box are broken across lines: each is looked for in
# the seen text (without the readings in ruby), its letters on one line.
BROKEN = """
    const root = document.querySelector(arguments[0]), words = arguments[1];
    const letters = [];
    const walk = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let n = walk.nextNode(); n; n = walk.nextNode()) {
        if (n.parentElement.closest('rt') || n.parentElement.getClientRects().length === 0)
            continue;
        for (let i = 0; i < n.length; ++i)
            letters.push([n, i]);
    }
    const text = letters.map(([n, i]) => n.data[i]).join('');
    const broken = [];
    for (const word of words) {
        for (let at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
            const middles = [];
            let size = 0;
            for (let k = at; k < at + word.length; ++k) {
                const r = document.createRange();
                r.setStart(letters[k][0], letters[k][1]);
                r.setEnd(letters[k][0], letters[k][1] + 1);
                for (const b of r.getClientRects()) {
                    middles.push((b.top + b.bottom) / 2);
                    size = Math.max(size, parseFloat(getComputedStyle(letters[k][0].parentElement).fontSize));
                }
            }
            if (Math.max(...middles) - Math.min(...middles) > size / 2)
                broken.push(word);
        }
    }
    return broken;
"""

TABLE_WORDS = ["しらべよう", "それぞれの", "図形について、", "表を", "うめましょう。", "○と×は、", "おすたびに",
               "変わります。", "図形", "線対称", "対称の", "軸の数", "点対称", "せいかい", "ちがう", "まだ", "答え",
               "答え合わせ", "答えを見る", "けす", "とじる", "こ中", "せいかいです。"]
ASK_WORDS = ["表に", "書いたことを、", "ぜんぶ", "けしますか。", "やめる", "ぜんぶけす"]


def apart(a, b):
    """How far apart two boxes are, along the way they are apart most."""
    return max(a[0] - b[2], b[0] - a[2], a[1] - b[3], b[1] - a[3])


def laid_out(b, where, scope):
    """Every visible control of the panel, the table or its question whole
    on the screen, at least 44 x 44, its words inside it, none touching
    another; the panel's rows the same gap apart and as large as the window
    makes them; the table as wide as it is, no word broken. All that is
    wrong, said at once."""
    m = b.js(MEASURE, scope)
    width, height = b.js("return [innerWidth, innerHeight]")
    wrong = []

    def expect(condition, what):
        if not condition:
            wrong.append(what)
    inside = lambda r, box: (r[0] >= box[0] - 0.01 and r[1] >= box[1] - 0.01  # noqa: E731
                             and r[2] <= box[2] + 0.01 and r[3] <= box[3] + 0.01)
    controls = m["controls"]
    expect(controls, "there are controls to look at")
    # Those in the table's rows may lie below, to scroll to.
    off = [c["name"] for c in controls
           if not inside(c["box"], (0, -math.inf, width, math.inf) if c["scrolls"] else (0, 0, width, height))]
    expect(off == [], f"every control is whole on the screen ({off})")
    small = [c["name"] for c in controls if c["box"][2] - c["box"][0] < 44 or c["box"][3] - c["box"][1] < 44]
    expect(small == [], f"every control is at least 44 x 44 ({small})")
    spill = [(c["name"], [round(x, 1) for x in c["words"]], [round(x, 1) for x in c["padding"]]) for c in controls
             if not inside(c["words"], (c["padding"][0] + INSIDE, c["padding"][1],
                                        c["padding"][2] - INSIDE, c["padding"][3]))]
    expect(spill == [], f"every control's words lie inside it, {INSIDE} pixels off its sides ({spill})")
    shown = [c for c in controls if c["shown"]]
    touching = [(p["name"], q["name"], round(apart(p["shown"], q["shown"]), 2))
                for i, p in enumerate(shown) for q in shown[i + 1:] if apart(p["shown"], q["shown"]) < APART - 0.01]
    expect(touching == [], f"no two controls are closer than {APART} pixels ({touching})")
    if scope == "panel":
        clipped = [c["name"] for c in controls if not inside(c["box"], m["panel"])]
        expect(clipped == [], f"every control lies inside the panel, none cut off ({clipped})")
        rows = m["rows"]
        gaps = [round(q[2] - p[4], 2) for p, q in zip(rows, rows[1:])]
        expect(gaps and min(gaps) >= APART - 0.01 and max(gaps) - min(gaps) <= 0.5,
               f"the panel's rows are the same gap apart ({list(zip([r[0] for r in rows[1:]], gaps))})")
        least = max(16, 10 * m["u"])
        tiny = [(n, s) for n, s in m["words"] if s < least - 0.01]
        expect(tiny == [], f"the panel's words grow with the window, at least {least:.1f} pixels ({tiny})")
    if scope == "table":
        t = m["table"]
        expect(t["scroll"][0] <= t["scroll"][1] and t["outside"] == [],
               f"everything in the table fits its width ({t['scroll']}, {t['outside'][:3]})")
    if scope in ("table", "ask"):
        root, words = ("#Table", TABLE_WORDS) if scope == "table" else ("#ClearAsk", ASK_WORDS)
        broken = b.js(BROKEN, root, words)
        expect(broken == [], f"no word is broken across lines ({broken})")
    check(wrong == [], f"{where}: the controls fit, apart, their words inside" + "".join("\n    " + w for w in wrong))


def sweep(b, where):
    """Each mode with its toggles pressed, the table open, checked and with
    its answers, and the question of けす; every fault found, said at the
    end."""
    wrong = []

    def look(what, scope):
        try:
            laid_out(b, f"{where}, {what}", scope)
        except Failed as failure:
            wrong.append(str(failure))
    mode(b, "point")
    b.js("for (const id of ['Correspondence', 'Dashed']) document.getElementById(id).click()")
    look("点対称 with its toggles on", "panel")
    # Measured at once, while it plays.
    b.js("document.getElementById('HalfTurn').click()")
    look("点対称 while 180°回す plays", "panel")
    mode(b, "line")
    b.js("document.getElementById('Fold').click()")
    look("線対称 with 折る on", "panel")
    mode(b, "construction")
    look("作図", "panel")
    press(b, "たしかめる")
    look("作図 checked", "panel")
    mode(b, "point")
    press(b, "しらべよう")
    look("the table", "table")
    try:
        header_stays(b, where)
    except Failed as failure:
        wrong.append(str(failure))
    fill(b, "はじめの図形", "○", "8", "×")
    fill(b, "正三角形", "×", "3", "×")
    press(b, "答え合わせ")
    press(b, "答えを見る")
    look("the table checked, with its answers", "table")
    press(b, "けす")
    if b.js("return document.querySelector('#ClearAsk[open]') !== null"):
        look("the question of けす", "ask")
        press(b, "やめる")
    else:
        wrong.append(f"{where}: けす asks nothing")
    press(b, "とじる")
    check(wrong == [], "\n".join(wrong))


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


def fits(b, site, width, height, ratio, mobile=False):
    b.set_viewport(width, height, ratio, mobile=mobile)
    load(b, url(site))
    b.js("localStorage.clear()")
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
        check(w[2] <= p[0] + 0.01 or w[3] <= p[1] + 0.01, f"{where}: the panel is beside or below the window, not over it")
        check(all(c[0] >= w[2] - 0.01 or c[1] >= w[3] - 0.01 for c in box["controls"]),
              f"{where}, {MODES[name]}: no control covers the window")
    sweep(b, f"{where} at {ratio}")
    load(b, url(site))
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


def switches(b, site):
    """The mode switches: 称 in ruby sits on the same baseline as the words
    beside it, and the pressed one's mark ✓ keeps its space."""
    b.set_viewport(1366, 768, ratio_of(b))
    load(b, url(site))
    starts = {}
    for name in MODES:
        mode(b, name)
        faces = b.js("""
            const probe = (font, words) => {
                const s = document.createElement('span');
                s.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;font:' + font;
                s.textContent = words;
                document.body.appendChild(s);
                const w = s.getBoundingClientRect().width;
                s.remove();
                return w;
            };
            return [...document.querySelectorAll('.switch')].map(label => {
                const face = label.querySelector('span');
                const bottoms = [];
                let first = Infinity;
                const walk = document.createTreeWalker(face, NodeFilter.SHOW_TEXT);
                for (let n = walk.nextNode(); n; n = walk.nextNode()) {
                    if (!n.data.trim() || n.parentElement.closest('rt')) continue;
                    const r = document.createRange();
                    r.selectNodeContents(n);
                    const b = r.getBoundingClientRect();
                    first = Math.min(first, b.left);
                    bottoms.push(b.bottom);
                }
                return { words: label.textContent.trim(), checked: label.control.checked, bottoms: bottoms,
                         first: first, mark: probe(getComputedStyle(face).font, '✓ ') };
            });""")
        for n, face in enumerate(faces):
            check(max(face["bottoms"]) - min(face["bottoms"]) < 0.5,
                  f"{MODES[name]}: the words of 「{face['words']}」 share one baseline ({face['bottoms']})")
            starts.setdefault(n, {})[face["checked"]] = (face["first"], face["mark"])
    # The words are centred with the mark in front of them: chosen, they
    # move right by half the mark, its space included.
    for n, seen in starts.items():
        moved = 2 * (seen[True][0] - seen[False][0])
        check(abs(moved - seen[True][1]) < 1,
              f"switch {n + 1}: chosen, its words make room for 「✓ 」, space and all, {seen[True][1]:.1f} pixels "
              f"({moved:.1f})")


def results(b, site):
    """The result sentences of たしかめる and 答え合わせ stand out from the
    panel's words: larger or bolder, and with a mark, not by colour alone."""
    for width, height in ((1920, 1080), (1366, 768)):
        b.set_viewport(width, height, ratio_of(b))
        load(b, url(site))
        mode(b, "construction")
        press(b, "たしかめる")
        press(b, "しらべよう")
        press(b, "答え合わせ")
        for sentence in ("CheckResult", "TableResult"):
            look = b.js("""
                const e = document.getElementById(arguments[0]), s = getComputedStyle(e);
                const base = getComputedStyle(document.getElementById('Panel'));
                const mark = getComputedStyle(e, '::before').content;
                return [e.textContent, parseFloat(s.fontSize) / parseFloat(base.fontSize), Number(s.fontWeight),
                        mark !== 'none' && mark !== 'normal' && JSON.parse(mark.split(' / ')[0]).trim()];""", sentence)
            check(look[0] and (look[1] >= 1.1 or look[2] >= 700) and look[3],
                  f"{width} x {height}: {sentence} 「{look[0]}」 stands out: larger or bolder, and a mark ({look[1:]})")


def line_label(b, site):
    """In 線対称 the label's 「軸 NN.N°」 fits with room at every angle the
    axis takes; in 点対称 it looks as in the window's own page."""
    look = """
        const e = document.getElementById('Label2'), s = getComputedStyle(e);
        const u = document.getElementById('Form1').getBoundingClientRect().width / 414;
        return [parseFloat(s.fontSize) / u, s.fontFamily, s.fontWeight, s.textAlign, s.lineHeight,
                s.paddingLeft, s.paddingRight, s.whiteSpace];"""
    b.set_viewport(1366, 768, ratio_of(b))
    load(b, url(site, "index.html"))
    window = b.js(look)
    load(b, url(site))
    check(b.js(look) == window, f"in 点対称 the label looks as in the window ({b.js(look)}, {window})")
    mode(b, "line")
    seen = b.js("""
        const e = document.getElementById('Label2');
        const u = document.getElementById('Form1').getBoundingClientRect().width / 414;
        const out = [];
        for (let i = 0; i < 120; ++i) {
            const box = e.getBoundingClientRect(), range = document.createRange();
            range.selectNodeContents(e);
            const words = range.getBoundingClientRect();
            out.push([e.textContent, (words.left - box.left) / u, (box.right - words.right) / u,
                      words.top >= box.top - 0.01 && words.bottom <= box.bottom + 0.01]);
            document.getElementById('AxisLeft').click();
        }
        return out;""")
    angles = sorted({float(text[2:-1]) for text, *_ in seen if text.startswith("軸 ") and text.endswith("°")})
    check(angles == [k * 1.5 for k in range(120)], f"the axis takes every angle from 0° to 178.5° ({len(angles)})")
    tight = [(text, round(left, 2), round(right, 2)) for text, left, right, whole in seen
             if left < 4 or right < 4 or not whole]
    check(tight == [], f"「軸 NN.N°」 fits the label, 4 of the window's pixels off each side, at every angle ({tight[:3]})")


def way_to_lesson(b, site, sizes):
    """index.html's way to the lesson page: seen at once beside or below
    the window, never over it; the window where and as large as it was."""
    for width, height in sizes:
        b.set_viewport(width, height, ratio_of(b))
        load(b, url(site, "index.html"))
        seen = b.js("""
            const r = e => { const b = e.getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
            const link = document.querySelector('a[href="lesson.html"]');
            const box = link.getBoundingClientRect();
            const at = document.elementFromPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
            return { window: r(document.getElementById('Form1')), link: r(link), shown: link.contains(at),
                     size: parseFloat(getComputedStyle(link).fontSize), words: link.textContent };""")
        u = min(width / 414, height / 440)
        where = f"index.html at {width} x {height}"
        want = [(width - 414 * u) / 2, (height - 440 * u) / 2, (width + 414 * u) / 2, (height + 440 * u) / 2]
        check(all(abs(p - q) < 0.02 for p, q in zip(seen["window"], want)),
              f"{where}: the window fills the viewport as far as it can, centred ({seen['window']})")
        w, link = seen["window"], seen["link"]
        check(apart(w, link) >= 0 and seen["shown"] and link[0] >= 0 and link[1] >= 0
              and link[2] <= width and link[3] <= height,
              f"{where}: 「{seen['words']}」 is whole on the screen, outside the window ({link})")
        least = max(16, 12 * u)
        check(seen["size"] >= least - 0.01 and link[3] - link[1] >= 44,
              f"{where}: its words are at least {least:.1f} pixels, as the window's grow ({seen['size']})")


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


# Each mark of 答え合わせ in a row: its words, what a screen reader says of
# it (its parts hidden from one left out), its signs and the look of its
# badge.
MARKS = """
    const row = [...document.querySelectorAll('#TableRows tr')].find(r => r.dataset.name === arguments[0]);
    return [...row.cells].slice(1).map(cell => {
        const m = cell.querySelector('.mark');
        if (!m)
            return null;
        const said = m.cloneNode(true);
        for (const hidden of said.querySelectorAll('[aria-hidden="true"]')) hidden.remove();
        const s = getComputedStyle(m);
        const extra = [getComputedStyle(m, '::before').content, getComputedStyle(m, '::after').content]
            .filter(c => c !== 'none' && c !== 'normal').join('');
        return { seen: m.textContent.replace(/\\s+/g, ''), said: said.textContent.trim(), extra: extra,
                 border: [s.borderTopStyle, s.borderTopWidth, s.borderTopLeftRadius], colour: s.color };
    });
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
        fits(b, site, width, height, 1, mobile=(width, height) in TOUCH_SIZES)
    way_to_lesson(b, site, viewports)
    switches(b, site)
    results(b, site)
    line_label(b, site)
    table_marks(b, site)
    table_pressed(b, site)
    table_clear(b, site)
    table_header(b, site)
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
            run(b, site, site_dir, CLASS_SIZES)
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
            run(b, site, site_dir, [size for size in CLASS_SIZES if size[0] >= 447])
        # Last: it stops the server.
        offline(b, site)
        b.driver.quit()
    run_test("quelmora-lesson-", f"all lesson page checks passed in {browser}", body, site_dir)


if __name__ == "__main__":
    main()
