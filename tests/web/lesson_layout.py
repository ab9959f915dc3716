"""The lesson page at the class sizes: everything whole on the screen, apart, its
words inside their controls; the mode switches, the result sentences, the
line mode's label and the way from index.html."""

import math

from web_test import check, Chromium, Failed, screen_shows_canvas, wait_for
from lesson_myfigure import draw
from lesson_sorting import sort_all
from lesson_table import fill, header_stays
from lessonpage import (CONSTRUCTION, FINDCENTRE, LINE, MODES, MYFIGURE, POINT, choose, control, label, load, mode,
    press, ratio_of, url)


# ---- The page -----------------------------------------------------------------

def page(b, site):
    load(b, url(site))
    check(b.driver.title == "点対称の学習 - Quelmora" and b.js("return document.documentElement.lang") == "ja",
          "the title is 点対称の学習 - Quelmora, in Japanese")
    for name, texts in (("point", POINT), ("line", LINE), ("construction", CONSTRUCTION),
                        ("findcentre", FINDCENTRE), ("myfigure", MYFIGURE)):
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

# The width of `words` set in `font`, as the page would set them.
PROBE = """
    const probe = (font, words) => {
        const s = document.createElement('span');
        s.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;font:' + font;
        s.textContent = words;
        document.body.appendChild(s);
        const w = s.getBoundingClientRect().width;
        s.remove();
        return w;
    };
"""

# What the layout checks look at, measured in the page: the controls of the
# panel, the table, なかま分け or the question of either's けす
# (`arguments[0]`), each with its border box, its padding box and the box of
# its words; the rows of the panel; the sizes of the panel's words; the open
# dialog's boxes.
MEASURE = PROBE + """
    const scope = arguments[0];
    const seen = e => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    const rect = r => [r.left, r.top, r.right, r.bottom];
    const padding = e => { const r = e.getBoundingClientRect();
                           return [r.left + e.clientLeft, r.top + e.clientTop,
                                   r.left + e.clientLeft + e.clientWidth, r.top + e.clientTop + e.clientHeight]; };
    const root = { panel: '#Panel', table: '#Table', ask: '#ClearAsk', sorting: '#Sorting', sortask: '#SortingAsk',
                   ownask: '#OwnClearAsk', link: '#Link', qr: '#Qr', print: '#PrintChoice' }[scope];
    const controls = [...document.querySelectorAll(root + ' button, ' + root + ' select, ' + root + ' a, '
                                                   + root + ' .switch')]
        .filter(e => seen(e) && (scope !== 'table' || !e.closest('#ClearAsk'))
                     && (scope !== 'sorting' || !e.closest('#SortingAsk')));
    // What a control scrolls in, if anything: the nearest box that scrolls.
    const scroller = e => {
        for (let p = e.parentElement; p && p !== document.body; p = p.parentElement)
            if (['auto', 'scroll'].includes(getComputedStyle(p).overflowY))
                return p;
        return null;
    };
    const u = document.getElementById('Form1').getBoundingClientRect().width / 414;
    const out = { u: u, controls: [] };
    for (const e of controls) {
        // A switch shows its words on the face beside its hidden radio.
        const face = e.classList.contains('switch') ? e.querySelector('span') : e;
        const style = getComputedStyle(face);
        const c = { name: (e.id || e.className) + ' 「' + e.textContent.trim() + '」',
                    box: rect(e.getBoundingClientRect()), padding: padding(face),
                    size: parseFloat(style.fontSize), scrolls: scroller(e) !== null };
        // What shows of it: the table's rows and the cards are cut off where
        // they scroll.
        c.shown = c.box;
        if (c.scrolls) {
            // Not its client size, which is rounded to a whole pixel.
            const p = scroller(e), r = p.getBoundingClientRect(), ps = getComputedStyle(p);
            const v = [r.left + parseFloat(ps.borderLeftWidth), r.top + parseFloat(ps.borderTopWidth),
                       r.right - parseFloat(ps.borderRightWidth), r.bottom - parseFloat(ps.borderBottomWidth)];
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
    out.bottom = rect(panel.getBoundingClientRect())[3] - parseFloat(getComputedStyle(panel).paddingBottom);
    // Its sentences, each line's box: whole in the panel, none under a
    // control.
    out.sentences = [...panel.querySelectorAll('p')].filter(e => seen(e) && e.textContent.trim())
        .map(e => [e.id || e.className, rect(e.getBoundingClientRect())]);
    out.words = [...panel.querySelectorAll('.task, .result'), ...controls]
        .filter(seen).map(e => [(e.id || e.className), parseFloat(getComputedStyle(e).fontSize)]);
    // A sentence squeezed smaller than its lines runs under what follows.
    out.squeezed = [...document.querySelectorAll(root + ' .result')]
        .filter(e => seen(e) && e.scrollHeight > e.clientHeight + 1)
        .map(e => [e.id, e.scrollHeight, e.clientHeight]);
    const table = document.getElementById({ sorting: 'Sorting', link: 'Link', qr: 'Qr', print: 'PrintChoice' }[scope]
                                          || 'Table');
    if (table.open) {
        const t = table.getBoundingClientRect(), s = getComputedStyle(table);
        const inner = [t.left + table.clientLeft + parseFloat(s.paddingLeft),
                       t.right - table.clientLeft - parseFloat(s.paddingRight)];
        const scrolls = [...table.querySelectorAll('*')]
            .filter(e => seen(e) && ['auto', 'scroll'].includes(getComputedStyle(e).overflowY));
        out.table = { inner: inner, box: rect(t),
                      scroll: [Math.max(0, ...scrolls.map(e => e.scrollWidth - e.clientWidth)), 0],
                      outside: [...table.querySelectorAll('*')]
                          .filter(e => seen(e) && !e.closest('rt') && !e.closest('#ClearAsk, #SortingAsk'))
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

# Each reading over its kanji, in the box `arguments[0]`: the room from the
# letter before the kanji to the letter after it, against the kanji's own
# width, to a pixel (a reading that pushes its neighbours off leaves three
# to five: 「線対 称」); where the reading lies against its kanji; readings
# on one line that touch.
READINGS = PROBE + """
    const root = document.querySelector(arguments[0]);
    const seen = e => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    // The box whose lines a letter is set in, and whether a box round it
    // cuts it off (a title said, not seen).
    const block = e => {
        const inline = d => d.startsWith('inline') || d === 'ruby';
        while (e !== root && inline(getComputedStyle(e).display))
            e = e.parentElement;
        return e;
    };
    const clipped = (e, b) => {
        for (; e && e !== document.body; e = e.parentElement) {
            const r = e.getBoundingClientRect();
            if (getComputedStyle(e).overflow !== 'visible'
                && (b.left < r.left - 1 || b.right > r.right + 1 || b.top < r.top - 1 || b.bottom > r.bottom + 1))
                return true;
        }
        return false;
    };
    const letters = [];
    const walk = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let n = walk.nextNode(); n; n = walk.nextNode()) {
        if (n.parentElement.closest('rt') || !seen(n.parentElement))
            continue;
        for (let i = 0; i < n.length; ++i) {
            const r = document.createRange();
            r.setStart(n, i);
            r.setEnd(n, i + 1);
            const b = r.getBoundingClientRect();
            if (b.width === 0 || b.height === 0 || clipped(n.parentElement, b))
                continue;
            letters.push({ node: n, letter: n.data[i], box: b, middle: (b.top + b.bottom) / 2,
                           block: block(n.parentElement),
                           size: parseFloat(getComputedStyle(n.parentElement).fontSize) });
        }
    }
    const out = { wrong: [], readings: [] };
    letters.forEach((l, k) => {
        const ruby = l.node.parentElement.closest('ruby');
        if (!ruby || l.node.parentElement !== ruby)
            return;
        const rt = ruby.querySelector('rt'), range = document.createRange();
        range.selectNodeContents(rt);
        const reading = range.getBoundingClientRect();
        const where = ruby.closest('[id]').id + ' ' + l.letter;
        const own = probe(getComputedStyle(ruby).font, l.letter);
        const line = m => m && m.block === l.block && Math.abs(m.middle - l.middle) < l.size / 2;
        const before = letters[k - 1], after = letters[k + 1];
        if (line(before) && line(after) && Math.abs(after.box.left - before.box.right - own) > 1)
            out.wrong.push([where, 'room', before.letter + l.letter + after.letter,
                            Math.round((after.box.left - before.box.right - own) * 100) / 100]);
        const off = (reading.left + reading.right) / 2 - (l.box.left + l.box.right) / 2;
        if (Math.abs(off) > 1 || reading.bottom > l.box.top + 1)
            out.wrong.push([where, 'reading off its kanji', Math.round(off * 100) / 100,
                            Math.round((reading.bottom - l.box.top) * 100) / 100]);
        out.readings.push([where, reading.left, reading.right, (reading.top + reading.bottom) / 2, reading.height]);
    });
    out.readings.forEach((p, i) => out.readings.slice(i + 1).forEach(q => {
        if (Math.abs(p[3] - q[3]) < p[4] / 2 && p[1] < q[2] && q[1] < p[2])
            out.wrong.push([p[0], q[0], 'readings overlap']);
    }));
    return out.wrong;
"""

# Phrases of the box `arguments[0]` whose letters (readings aside) are not
# all on one line: Japanese breaks between phrases only.
BROKEN_PHRASES = """
    const out = [];
    for (const phrase of document.querySelectorAll(arguments[0] + ' .phrase')) {
        if (phrase.getClientRects().length === 0 || getComputedStyle(phrase).visibility === 'hidden')
            continue;
        const middles = [];
        const walk = document.createTreeWalker(phrase, NodeFilter.SHOW_TEXT);
        for (let n = walk.nextNode(); n; n = walk.nextNode()) {
            if (n.parentElement.closest('rt'))
                continue;
            for (let i = 0; i < n.length; ++i) {
                const r = document.createRange();
                r.setStart(n, i);
                r.setEnd(n, i + 1);
                for (const b of r.getClientRects())
                    middles.push((b.top + b.bottom) / 2);
            }
        }
        if (Math.max(...middles) - Math.min(...middles) > parseFloat(getComputedStyle(phrase).fontSize) / 2)
            out.push(phrase.textContent);
    }
    return out;
"""

TABLE_WORDS = ["しらべよう", "それぞれの", "図形について、", "表を", "うめましょう。", "○と×は、", "おすたびに",
               "変わります。", "図形", "線対称", "対称の", "軸の数", "点対称", "せいかい", "ちがう", "まだ", "答え",
               "答え合わせ", "答えを見る", "けす", "とじる", "こ中", "せいかいです。"]
ASK_WORDS = ["表に", "書いたことを、", "ぜんぶ", "けしますか。", "やめる", "ぜんぶけす"]
SORTING_WORDS = ["なかま分け", "カードを", "4つの", "なかまに", "分けましょう。", "動かして", "入れるか、", "おしてから",
                 "入れるところを", "おします。", "まだ分けていない", "カード", "線対称だけ", "点対称だけ", "両方",
                 "どちらでもない", "はじめの図形", "二等辺三角形", "直角三角形", "平行四辺形", "正九角形", "せいかい",
                 "ちがう", "まだ", "答え", "答え合わせ", "答えを見る", "けす", "とじる", "まい中", "せいかいです。", "まだの",
                 "カードが", "あります。"]
SORTING_ASK_WORDS = ["分けたことを、", "ぜんぶ", "けしますか。", "やめる", "ぜんぶけす"]
OWN_ASK_WORDS = ["自分の図形を", "けして、", "はじめから", "かき直しますか。", "やめる", "けす"]
PRINT_WORDS = ["印刷", "いまの図", "作図のプリント", "しらべようの表", "なかま分けのカード", "空のまま", "書いたまま",
               "印刷する", "やめる"]
LINK_WORDS = ["リンク", "このリンクを開くと、", "いまの画面が", "そのまま出ます。", "リンクをコピー", "QRコード", "とじる",
              "コピーしました。", "コピーできませんでした。", "リンクを、", "選んであります。", "コピーして、", "使ってください。"]
QR_WORDS = ["このアドレスは、", "このコンピューターの", "中だけのものです。", "子どもの端末では", "開けません。", "とじる"]


ROOTS = {"panel": "#Panel", "table": "#Table", "ask": "#ClearAsk", "sorting": "#Sorting", "sortask": "#SortingAsk",
         "ownask": "#OwnClearAsk", "link": "#Link", "qr": "#Qr", "print": "#PrintChoice"}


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
    expect(m["squeezed"] == [], f"every sentence found is shown whole ({m['squeezed']})")
    if scope == "panel":
        clipped = [c["name"] for c in controls if not inside(c["box"], m["panel"])]
        expect(clipped == [], f"every control lies inside the panel, none cut off ({clipped})")
        # The row every mode has stands at the foot, the room for sentences
        # over it.
        rows = m["rows"]
        gaps = [round(q[2] - p[4], 2) for p, q in zip(rows, rows[1:-1])]
        expect(gaps and min(gaps) >= APART - 0.01 and max(gaps) - min(gaps) <= 0.5,
               f"the panel's rows are the same gap apart ({list(zip([r[0] for r in rows[1:-1]], gaps))})")
        expect(abs(rows[-1][4] - m["bottom"]) < 0.5 and rows[-1][2] - rows[-2][4] >= min(gaps or [APART]) - 0.01,
               f"the last row stands at the panel's foot, apart from the rows over it ({rows[-2:]}, {m['bottom']})")
        out = [n for n, r in m["sentences"] if not inside(r, m["panel"]) or r[3] > rows[-1][2] + 0.01]
        expect(out == [], f"every sentence is whole in the panel, over its last row ({out})")
        under = [(n, c["name"]) for n, r in m["sentences"] for c in controls if apart(r, c["box"]) < 0]
        expect(under == [], f"no sentence runs under a control ({under})")
        least = max(16, 10 * m["u"])
        tiny = [(n, s) for n, s in m["words"] if s < least - 0.01]
        expect(tiny == [], f"the panel's words grow with the window, at least {least:.1f} pixels ({tiny})")
    if scope in ("table", "sorting", "link", "qr", "print"):
        t = m["table"]
        expect(t["scroll"][0] <= t["scroll"][1] and t["outside"] == [],
               f"everything in the dialog fits its width ({t['scroll']}, {t['outside'][:3]})")
        expect(t["box"][0] >= 0 and t["box"][1] >= 0 and t["box"][2] <= width and t["box"][3] <= height,
               f"the dialog is whole on the screen ({t['box']})")
    if scope in ("table", "ask", "sorting", "sortask", "print"):
        root, words = {"table": ("#Table", TABLE_WORDS), "ask": ("#ClearAsk", ASK_WORDS),
                       "sorting": ("#Sorting", SORTING_WORDS), "sortask": ("#SortingAsk", SORTING_ASK_WORDS),
                       "print": ("#PrintChoice", PRINT_WORDS)}[scope]
    if scope in ("table", "ask", "sorting", "sortask", "ownask", "link", "qr"):
        root, words = {"table": ("#Table", TABLE_WORDS), "ask": ("#ClearAsk", ASK_WORDS),
                       "sorting": ("#Sorting", SORTING_WORDS), "sortask": ("#SortingAsk", SORTING_ASK_WORDS),
                       "ownask": ("#OwnClearAsk", OWN_ASK_WORDS), "link": ("#Link", LINK_WORDS),
                       "qr": ("#Qr", QR_WORDS)}[scope]
        broken = b.js(BROKEN, root, words)
        expect(broken == [], f"no word is broken across lines ({broken})")
    root = ROOTS[scope]
    broken = b.js(BROKEN_PHRASES, root)
    expect(broken == [], f"no phrase is broken across lines ({broken})")
    readings = b.js(READINGS, root)
    expect(readings == [], f"each reading over its kanji, its letters evenly spaced ({readings})")
    check(wrong == [], f"{where}: the controls fit, apart, their words inside" + "".join("\n    " + w for w in wrong))


# The longest sentences each activity shows under its buttons, as
# drawing/lesson/*activity.cpp and the checks in figure/ word them: numbers
# at two digits, corners by letter; and the note of a link not read.
LONGEST = {
    "construction": [("CheckResult", "ちがう線が 12 本、まだ かいていない線が 12 本あります。")],
    "findcentre": [
        ("CentreResult", "交わった点は、画面の外です。写しは重なりません。交わった点は中心ではありません。"
                         "アとウ、イとエは対応する点ではありません。"),
        ("CentreResult", "交わった点は、画面の外です。写しは重なりません。この図形には、対称の中心がありません。"),
        ("CentreResult", "2本の線が一直線に重なっています。ほかの対応する点を結びましょう。"),
        ("CentreResult", "アとウを2回結びました。ほかの対応する点も結びましょう。"),
    ],
    "myfigure": [
        ("OwnResult", "まだ 図形になっていません。はじめの頂点に もどると、図形ができます。"),
        ("OwnResult", "図形はもうできています。直すときは「ひとつもどす」をおしましょう。"),
        ("OwnResult", "線対称です。対称の軸は 16 本です。点対称でもあります。"),
    ],
}

# A sentence written as the page writes the core's: in phrases, 称 and 軸
# with their readings. Empty, the element is as before any sentence.
FEED = """
    const e = document.getElementById(arguments[0]), words = arguments[1];
    if (e.id === 'LinkNote') {
        e.hidden = words === '';
        document.getElementById('LinkNoteStart').hidden = !words.endsWith('はじめの画面です。');
        return;
    }
    e.textContent = '';
    e.dataset.sentence = '';
    for (const piece of words.match(/「?[^。、「]+[。、]?/g) || []) {
        const phrase = e.appendChild(document.createElement('span'));
        phrase.className = 'phrase';
        for (const part of piece.split(/([称軸])/)) {
            if (part !== '称' && part !== '軸') {
                phrase.appendChild(document.createTextNode(part));
                continue;
            }
            const ruby = phrase.appendChild(document.createElement('ruby'));
            ruby.textContent = part;
            ruby.appendChild(document.createElement('rt')).textContent = part === '称' ? 'しょう' : 'じく';
        }
    }
"""

# Where each control of the panel is, by its name.
PANEL_CONTROLS = """
    const out = [];
    for (const e of document.querySelectorAll('#Panel button, #Panel select, #Panel a, #Panel .switch')) {
        if (e.getClientRects().length === 0)
            continue;
        const r = e.getBoundingClientRect();
        out.push([e.id || e.textContent.trim(), [r.left, r.top, r.right, r.bottom]]);
    }
    return out;
"""


def moved(before, after):
    """The controls seen before and after that are not where they were."""
    before, after = dict(before), dict(after)
    return [(name, [round(x) for x in before[name]], [round(x) for x in after[name]]) for name in before
            if name in after and max(abs(p - q) for p, q in zip(before[name], after[name])) > 0.5]


def longest(b, where, look):
    """Each mode's longest sentences written in, one by one, and the note
    of a link not read (the start, where it shows the start): laid out
    whole, and no control moved."""
    wrong = []
    for name in MODES:
        mode(b, name)
        note = "リンクを読み取れませんでした。" + ("はじめの画面です。" if name == "point" else "")
        for element, words in LONGEST.get(name, []) + [("LinkNote", note)]:
            before = b.js(PANEL_CONTROLS)
            b.js(FEED, element, words)
            look(f"{MODES[name]} saying 「{words}」", "panel")
            shifted = moved(before, b.js(PANEL_CONTROLS))
            if shifted:
                wrong.append(f"{where}, {MODES[name]}: 「{words}」 moves controls {shifted}")
            b.js(FEED, element, "")
    return wrong


def sweep(b, where):
    """Each mode with its toggles pressed, the table open, checked and with
    its answers, and the question of けす; なかま分け as it opens, sorted,
    checked and with its answers, with a card picked, and its question of
    けす; every fault found, said at the end."""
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
    # Checked: wrong joins named; and its longest sentence, of four phrases,
    # under the words that a figure has no centre.
    mode(b, "findcentre")
    for figure, joins in (("正六角形", [0, 4, 1, 5]), ("台形", [0, 1, 3, 2])):
        choose(b, figure)
        b.js("for (const c of arguments[0]) Module._lesson_find_centre_pick(c);", joins)
        press(b, "たしかめる")
        try:
            wait_for(lambda: b.js("return document.getElementById('CentreResult').textContent") != "",
                     "中心をさがそう's half turn ends")
        except Failed as failure:
            wrong.append(str(failure))
        look(f"中心をさがそう, {figure} checked", "panel")
    mode(b, "myfigure")
    # The longest of its sentences: a tap refused, then what しらべる found.
    draw(b, [(0, 0), (4, 0), (4, 4), (0, 4), (0, 0), (0, 0)])
    look("自分の図形 with a tap refused", "panel")
    press(b, "しらべる")
    look("自分の図形 examined", "panel")
    press(b, "やりなおす")
    if b.js("return document.querySelector('#OwnClearAsk[open]') !== null"):
        look("the question of 自分の図形's やりなおす", "ownask")
        b.js("document.getElementById('ClearOwn').click()")
    else:
        wrong.append(f"{where}: 自分の図形's やりなおす asks nothing")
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
    press(b, "なかま分け")
    look("なかま分け", "sorting")
    # Three cards left out, two put wrong.
    sort_all(b, left=("円", "S", "X"), wrong=("台形", "平行四辺形"))
    b.js("for (const id of ['CheckSorting', 'ShowSortingAnswers']) document.getElementById(id).click()")
    look("なかま分け sorted, checked, with its answers", "sorting")
    b.js("document.querySelector('#Sorting .cards .card').click()")
    look("なかま分け with a card picked", "sorting")
    b.js("document.getElementById('ClearSorting').click()")
    if b.js("return document.querySelector('#SortingAsk[open]') !== null"):
        look("the question of なかま分け's けす", "sortask")
        b.js("document.getElementById('KeepSorting').click()")
    else:
        wrong.append(f"{where}: なかま分け's けす asks nothing")
    b.js("document.getElementById('CloseSorting').click()")
    press(b, "印刷")
    look("印刷's choice", "print")
    press(b, "しらべようの表")
    look("印刷's choice with the table's two ways", "print")
    b.js("document.getElementById('PrintCancel').click()")
    # The link, copied, and its QR code, where the panel has リンク (a phone
    # has not); and a link that could not be read.
    if b.js("return document.getElementById('OpenLink').getClientRects().length > 0"):
        press(b, "リンク")
        b.js("document.getElementById('CopyLink').click()")
        try:
            wait_for(lambda: b.js("return document.getElementById('LinkResult').textContent") != "", "コピー answers")
        except Failed as failure:
            wrong.append(str(failure))
        look("the link's dialog, copied", "link")
        b.js("document.getElementById('ShowQr').click()")
        look("the QR code", "qr")
        b.js("document.getElementById('CloseQr').click()")
    wrong += longest(b, where, look)
    here = b.js("return location.href.split('#')[0]")
    b.driver.get("about:blank")
    load(b, here + "#v=1&a=7")
    look("a link that could not be read", "panel")
    check(wrong == [], f"{where}: every state of the panel and the dialogs laid out" + "".join("\n" + w for w in wrong))


def steady(b, site, sizes):
    """What a pupil does to make a sentence come or go, in each mode: every
    control of the panel stays where it was, so that a second tap lands
    where the first did."""
    def verdict():
        wait_for(lambda: b.js("return document.getElementById('CentreResult').textContent") != ""
                 and label(b) == "180°", "たしかめる turns the copy and says what it found")

    corners = "for (const c of arguments[0]) document.querySelector('#Corners [data-corner=\"' + c + '\"]').click();"
    steps = {
        "construction": [("たしかめる with nothing drawn", lambda: press(b, "たしかめる")),
                         ("a point drawn", lambda: draw(b, [(0, 0)])),
                         ("たしかめる", lambda: press(b, "たしかめる")),
                         ("やりなおす", lambda: press(b, "やりなおす"))]
                        + [(f"つぎの問題, {n + 2}", lambda: press(b, "つぎの問題")) for n in range(7)],
        "findcentre": [("たしかめる with nothing joined", lambda: press(b, "たしかめる")),
                       ("two pairs joined", lambda: b.js(corners, [0, 3, 1, 4])),
                       ("たしかめる", lambda: (press(b, "たしかめる"), verdict())),
                       ("ひとつもどす", lambda: press(b, "ひとつもどす")),
                       ("台形, which has no centre", lambda: choose(b, "台形")),
                       ("正方形 again", lambda: choose(b, "正方形"))],
        "myfigure": [("a dot refused", lambda: draw(b, [(0, 0), (0, 0)])),
                     ("the figure closed", lambda: draw(b, [(4, 0), (4, 4), (0, 4), (0, 0)])),
                     ("しらべる", lambda: press(b, "しらべる")),
                     ("ひとつもどす", lambda: press(b, "ひとつもどす"))],
    }
    for width, height in sizes:
        b.set_viewport(width, height, ratio_of(b), mobile=(width, height) in TOUCH_SIZES)
        load(b, url(site))
        b.js("localStorage.clear()")
        wrong = []
        for name in MODES:
            mode(b, name)
            if name == "findcentre":
                choose(b, "正六角形")
            # A link pasted that is no link: the note comes, and goes with
            # the next tap.
            link = [("a link not read", lambda: b.js("location.hash = 'v=1&a=7'")),
                    ("the next tap", lambda: b.js("document.body.dispatchEvent("
                                                  "new PointerEvent('pointerdown', { bubbles: true }))"))]
            for what, step in steps.get(name, []) + link:
                before = b.js(PANEL_CONTROLS)
                step()
                if what == "a link not read":
                    wait_for(lambda: not b.js("return document.getElementById('LinkNote').hidden"), "the note shows")
                shifted = moved(before, b.js(PANEL_CONTROLS))
                if shifted:
                    wrong.append(f"{MODES[name]}, {what}: {shifted}")
        check(wrong == [], f"{width} x {height}: no control of the panel moves as sentences come and go"
              + "".join("\n    " + w for w in wrong))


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
                         .filter(e => !e.closest('[hidden]') && e.getClientRects().length > 0)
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


# The board of なかま分け as seen: each card whole in sight or not, where its
# drawing is, how large the answer's words are beside the panel's, and how
# far 台形 is on the screen from its mirror image over the upright line
# through its base's middle (its two corners nearest its base).
BOARD = """
    const out = { hidden: [], rects: {} };
    for (const card of document.querySelectorAll('#Sorting .cards .card')) {
        const r = card.getBoundingClientRect(), p = card.closest('.cards').getBoundingClientRect();
        const at = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        if (r.top < p.top - 0.5 || r.bottom > p.bottom + 0.5 || r.left < p.left - 0.5 || r.right > p.right + 0.5
            || r.bottom > innerHeight || !card.contains(at))
            out.hidden.push(card.dataset.name);
        out.rects[card.dataset.name] = [r.left, r.top, r.right, r.bottom].map(Math.round);
    }
    out.scrolling = [...document.querySelectorAll('#Sorting .cards')]
        .filter(p => p.scrollHeight > p.clientHeight + 1).map(p => p.id);
    const answer = document.querySelector('#Sorting .answer');
    out.sizes = [answer && parseFloat(getComputedStyle(answer).fontSize),
                 parseFloat(getComputedStyle(document.getElementById('Panel')).fontSize)];
    const card = [...document.querySelectorAll('#Sorting .card')].find(c => c.dataset.name === '台形');
    const svg = card.querySelector('svg'), f = Number(card.dataset.figure);
    const v = [...Array(Module._lesson_figure_vertex_count(f)).keys()]
        .map(k => [Module._lesson_figure_vertex_x(f, k), Module._lesson_figure_vertex_y(f, k)]);
    const base = [...v].sort((p, q) => p[1] - q[1]).slice(0, 2), axis = (base[0][0] + base[1][0]) / 2;
    const miss = Math.max(...v.map(p => Math.min(...v.map(q => Math.hypot(p[0] - (2 * axis - q[0]), p[1] - q[1])))));
    out.miss = miss * svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
    return out;
"""


def sorting_board(b, site):
    """なかま分け on a projector and a Chromebook: every card of the board in
    sight at once, sorted, checked and with its answers, also when one
    group holds many; the drawings large enough that 台形 is seen to miss
    its mirror image by several pixels; the answers as large as the
    panel's words; 答え合わせ and 答えを見る move no card."""
    for width, height in ((1366, 768), (1920, 1080)):
        where = f"{width} x {height}"
        b.set_viewport(width, height, ratio_of(b))
        for how, wrong in (("two slips", ("台形", "ひし形")), ("両方 holding eighteen", ())):
            load(b, url(site))
            b.js("localStorage.clear()")
            press(b, "なかま分け")
            if wrong:
                sort_all(b, wrong=wrong)
            else:
                b.js("""for (const card of document.querySelectorAll('#Sorting .cards .card')) {
                            const group = Module._lesson_sorting_group(Number(card.dataset.figure));
                            card.click();
                            document.querySelector('#Sorting .target[data-area="' + (group === 0 ? 2 : group) + '"]').click();
                        }""")
            before = b.js(BOARD)
            b.js("for (const id of ['CheckSorting', 'ShowSortingAnswers']) document.getElementById(id).click()")
            seen = b.js(BOARD)
            check(seen["hidden"] == [] and seen["scrolling"] == [],
                  f"{where}, {how}: every card is whole in sight, no pile scrolls ({seen['hidden']}, {seen['scrolling']})")
            check(seen["miss"] >= 4, f"{where}, {how}: 台形 misses its mirror image by {seen['miss']:.1f} pixels, 4 at least")
            check(seen["sizes"][0] >= seen["sizes"][1] - 0.01,
                  f"{where}, {how}: 「答え …」 is as large as the panel's words ({seen['sizes']})")
            moved = {n: (before["rects"][n], r) for n, r in seen["rects"].items() if before["rects"][n] != r}
            check(moved == {}, f"{where}, {how}: 答え合わせ and 答えを見る move no card ({list(moved.items())[:3]})")


def switches(b, site):
    """The mode switches: 称 in ruby sits on the same baseline as the words
    beside it, and the pressed one's mark ✓ keeps its space."""
    b.set_viewport(1366, 768, ratio_of(b))
    load(b, url(site))
    starts = {}
    for name in MODES:
        mode(b, name)
        faces = b.js(PROBE + """
            return [...document.querySelectorAll('#Panel .switch')].map(label => {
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
