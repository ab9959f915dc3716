// 「なかま分け」: a card for every figure, put into one of four groups by
// dragging it there, or by pressing it and then the place to put it; marked
// by 答え合わせ and kept in the browser, as the table is.
import { badge } from "./marks.js";
import { $, act, addPart, motion, pressed, text, toggle, write } from "./shell.js";
import { closeDialog, keepChange, openDialog, readKept, thumbnail } from "./table.js";

const SORTING_KEY = "quelmora.lesson.sorting";

// The places a card can be: the pile not yet sorted, and the four groups in
// the core's order (線対称だけ, 点対称だけ, 両方, どちらでもない), kept by
// these names.
const POOL = "pool";
const KEPT = ["line", "point", "both", "neither"];

// A press that moves this far, in CSS pixels, is a drag.
const SLOP = 6;
// Where the cards scroll, a finger first rests this long on a card to lift
// it: a quick swipe scrolls them.
const HOLD = 300;

let built = false;
let picked = null;
let drag = null;
// A click that ends a drag is no press.
let dropped = false;
let instruction = null;

const dialog = function () { return $("Sorting"); };
const cards = function () { return Array.from(dialog().querySelectorAll(".cards .card")); };
const areaOf = function (card) { return card.closest(".pile").dataset.area; };
const list = function (area) { return dialog().querySelector('.pile[data-area="' + area + '"] .cards'); };
const nameOf = function (card) { return card.dataset.name; };

function groupName(area) {
    return area === POOL ? "まだ分けていないカード" : text(Module._lesson_sorting_group_name(Number(area)));
}

// ---- Words ---------------------------------------------------------------------

// Words that may break between their phrases, never inside one; 称 with its
// reading. Put in at once, so that a screen reader hears them whole.
function phrases(element, words, spaced) {
    const all = document.createDocumentFragment();
    words.forEach(function (word, n) {
        if (n > 0 && spaced)
            all.appendChild(document.createTextNode(" "));
        const phrase = document.createElement("span");
        phrase.className = "phrase";
        write(phrase, word);
        all.appendChild(phrase);
    });
    element.replaceChildren(all);
}

// What was done: seen under the title, with 称's reading, and said, as
// plain words (a screen reader would say a reading's kanji on its own
// first). The same words again are said again.
function say(words) {
    phrases($("SortingSaid"), words, false);
    const news = words.join("");
    $("SortingNews").textContent = $("SortingNews").textContent === news ? news + "\u00a0" : news;
}

// ---- Kept in the browser -------------------------------------------------------

// Where each card was put, by figure name; anything else found under the
// key is left out, never an error.
function placesIn(kept) {
    const places = {};
    for (const name of Object.keys(kept ? kept.areas : {})) {
        const area = KEPT.indexOf(kept.areas[name]);
        if (area >= 0)
            places[name] = String(area);
    }
    return places;
}

function loadSorting() {
    return placesIn(readKept(SORTING_KEY, "areas"));
}

// One card's place kept; the places kept now, or null.
function keepPlace(name, area) {
    const kept = keepChange(SORTING_KEY, "areas", function (areas) {
        if (area === POOL)
            delete areas[name];
        else
            areas[name] = KEPT[Number(area)];
    });
    return kept && placesIn(kept);
}

// ---- The cards -------------------------------------------------------------------

// Each pile keeps the chooser's order, whatever order the cards came in.
function place(card, area) {
    const into = list(area);
    const item = card.parentElement;
    const figure = Number(card.dataset.figure);
    const after = Array.from(into.children).find(function (other) {
        return other !== item && Number(other.firstChild.dataset.figure) > figure;
    });
    into.insertBefore(item, after || null);
}

// The cards where `places` has them, as another tab put them: each card
// moved loses its mark; the focus stays on its card. How many moved.
function followKept(places) {
    let moved = 0;
    for (const card of cards()) {
        const area = places[nameOf(card)] || POOL;
        if (areaOf(card) === area)
            continue;
        const focused = document.activeElement === card;
        place(card, area);
        forget(card);
        if (focused)
            card.focus({ preventScroll: true });
        ++moved;
    }
    if (moved) {
        counts();
        scrolling();
    }
    return moved;
}

function counts() {
    dialog().classList.toggle("sorted", list(POOL).children.length === 0);
    for (const pile of dialog().querySelectorAll(".pile")) {
        const area = pile.dataset.area;
        const words = pile.querySelector(".cards").children.length + "まい";
        for (const count of dialog().querySelectorAll('[data-area="' + area + '"] .count'))
            count.textContent = words;
    }
}

// ---- The board, whole in sight ----------------------------------------------

// The least drawing, in letters: smaller, the piles scroll instead.
const LEAST_DRAWING = 1.5;

function px(element, property) {
    return parseFloat(getComputedStyle(element)[property]);
}

// Whether the board or a pile is wider than its room, or, `high`, higher.
function overflows(board, high) {
    return [board].concat(Array.from(board.querySelectorAll(".cards"))).some(function (e) {
        return e.scrollWidth > e.clientWidth + 1 || (high && e.scrollHeight > e.clientHeight + 1);
    });
}

// Wide, the whole board in sight, however unevenly the groups fill, laid
// out for the cards as 答え合わせ and 答えを見る fill them, so that neither
// moves a card (where that leaves too little room, for the cards as they
// are). Narrow, the piles scroll as the style sheet has them.
function fit() {
    const box = dialog();
    const board = box.querySelector(".board");
    const piles = Array.from(board.querySelectorAll(".cards"));
    for (const e of [box, board].concat(piles, cards()))
        e.removeAttribute("style");
    if (!box.open || !window.matchMedia("(min-width: 600px)").matches)
        return;
    const answers = !pressed("ShowSortingAnswers");
    if (answers)
        writeAnswers(true);
    const marks = cards().filter(function (card) { return !card.querySelector(".mark"); }).map(function (card) {
        return mark(card, "wrong");
    });
    const filled = lay(box, board, piles);
    const heights = cards().map(function (card) { return card.getBoundingClientRect().height; });
    for (const m of marks)
        m.remove();
    if (answers)
        writeAnswers(false);
    if (filled) {
        cards().forEach(function (card, n) { card.style.minHeight = heights[n] + "px"; });
    } else {
        lay(box, board, piles);
    }
}

// Each group as many columns of cards as the fewest rows that let the four
// stand side by side, its share of the width in proportion; the drawings
// as large as the rows then leave room for, so that how nearly a figure
// is symmetric (台形) shows by eye. False if even the least do not fit.
function lay(box, board, piles) {
    const pool = piles[0];
    const groups = piles.slice(1);
    const least = LEAST_DRAWING * px(box, "fontSize");
    const card = cards()[0];
    const sides = px(card, "paddingLeft") + px(card, "paddingRight") + px(card, "borderLeftWidth")
        + px(card, "borderRightWidth");
    let widest = 0;
    // The pile not yet sorted flows: its cards as wide as the widest's
    // words or the drawing.
    const drawing = function (size) {
        box.style.setProperty("--drawing", size + "px");
        pool.style.setProperty("--card", Math.max(widest, size + sides) + "px");
    };
    drawing(least);
    // Each card at least as wide as its words, whatever it shows.
    for (const c of cards())
        c.style.minWidth = "";
    box.classList.add("measuring");
    const widths = cards().map(function (c) { return c.getBoundingClientRect().width; });
    box.classList.remove("measuring");
    cards().forEach(function (c, n) {
        c.style.minWidth = widths[n] + "px";
        if (areaOf(c) === POOL)
            widest = Math.max(widest, widths[n]);
    });
    drawing(least);

    // No fewer rows than the narrowest cards side by side would take.
    const sorted = cards().length - pool.children.length;
    let rows = Math.ceil(sorted / Math.max(1, Math.floor(board.clientWidth / Math.min(...widths)))) || 1;
    for (;; ++rows) {
        const columns = groups.map(function (pile) { return Math.max(1, Math.ceil(pile.children.length / rows)); });
        groups.forEach(function (pile, g) { pile.style.setProperty("--columns", columns[g]); });
        board.style.setProperty("--groups", columns.map(function (n) { return "minmax(min-content," + n + "fr)"; })
            .join(" "));
        if (rows >= cards().length || !overflows(board))
            break;
    }
    if (overflows(board, true))
        return false;

    // No drawing wider than the narrowest sorted card as the columns have
    // it, nor than four of the least; each row of cards grows with the
    // drawings, and the groups share what the pile not yet sorted leaves:
    // the largest drawing that then fits, else the largest found by halves.
    let high = Math.min(4 * least, ...cards().filter(function (c) { return areaOf(c) !== POOL; })
        .map(function (c) { return c.getBoundingClientRect().width - sides; }));
    const rowsOf = function (pile) {
        return Math.ceil(pile.children.length / getComputedStyle(pile).gridTemplateColumns.split(" ").length);
    };
    for (const pile of groups) {
        if (pile.children.length) {
            const spare = pile.getBoundingClientRect().top + pile.clientTop + pile.clientHeight
                - px(pile, "paddingBottom") - pile.lastElementChild.getBoundingClientRect().bottom;
            high = Math.min(high, least + Math.floor(spare / (rowsOf(pile) + rowsOf(pool))));
        }
    }
    let low = least;
    high = Math.max(low, high);
    drawing(high);
    if (!overflows(board, true))
        return true;
    while (high - low > 0.5) {
        const middle = (low + high) / 2;
        drawing(middle);
        if (overflows(board, true))
            high = middle;
        else
            low = middle;
    }
    drawing(low);
    return true;
}

// Where a card lies in a pile that scrolls, a finger must rest on it before
// it lifts, and its swipes scroll; elsewhere it drags at once.
function scrolling() {
    fit();
    for (const card of cards()) {
        let scrolls = false;
        for (let e = card.parentElement; e && e !== dialog(); e = e.parentElement) {
            const overflow = getComputedStyle(e).overflowY;
            if ((overflow === "auto" || overflow === "scroll") && e.scrollHeight > e.clientHeight + 1)
                scrolls = true;
        }
        card.classList.toggle("scrolls", scrolls);
    }
}

function build() {
    const kept = loadSorting();
    // Every drawing to one scale, in the square the largest fits, as the
    // printed cards have it.
    Module._lesson_print_figure(0, 0);
    const reach = Module._lesson_print_width() / 2;
    for (let i = 0; i < Module._lesson_catalogue_count(); ++i) {
        const name = text(Module._lesson_figure_name(i));
        const item = document.createElement("li");
        const card = document.createElement("button");
        card.type = "button";
        card.className = "card";
        card.dataset.figure = String(i);
        card.dataset.name = name;
        card.setAttribute("aria-pressed", "false");
        card.appendChild(thumbnail(i, reach));
        const label = document.createElement("span");
        label.className = "name";
        label.textContent = name;
        card.appendChild(label);
        card.addEventListener("click", function () { pressCard(card); });
        card.addEventListener("pointerdown", down);
        card.addEventListener("contextmenu", function (event) {
            if (drag)
                event.preventDefault();
        });
        item.appendChild(card);
        list(kept[name] || POOL).appendChild(item);
    }
    built = true;
    counts();
}

// ---- Picking a card, then its place ---------------------------------------------

function unpick() {
    if (!picked)
        return;
    picked.setAttribute("aria-pressed", "false");
    picked = null;
    dialog().classList.remove("moving");
}

// The focus goes to the places to put it: the first of them that is not
// where the card is.
function pick(card) {
    unpick();
    picked = card;
    card.setAttribute("aria-pressed", "true");
    dialog().classList.add("moving");
    say([nameOf(card) + "を", "えらびました。", "入れるところを", "おしましょう。"]);
    const here = areaOf(card);
    const target = Array.from(dialog().querySelectorAll(".target")).find(function (t) {
        return t.dataset.area !== here;
    });
    target.focus();
}

function pressCard(card) {
    if (dropped || drag)
        return;
    if (picked === card) {
        unpick();
        say([nameOf(card) + "を", "えらぶのを", "やめました。"]);
    } else
        pick(card);
}

// The card put into `area`. The focus goes on to the card that took its
// place, so that the next one is a key away; to the card itself where none
// did.
function moveTo(card, area, byPointer) {
    if (areaOf(card) === area) {
        unpick();
        stays(card);
        card.focus({ preventScroll: byPointer });
        return;
    }
    const from = list(areaOf(card));
    const item = card.parentElement;
    const next = item.nextElementSibling || item.previousElementSibling;
    place(card, area);
    unpick();
    forget(card);
    const kept = keepPlace(nameOf(card), area);
    if (kept)
        followKept(kept);
    counts();
    scrolling();
    if (area === POOL)
        say([nameOf(card) + "を", "まだ分けていない", "カードに", "もどしました。"]);
    else
        say([nameOf(card) + "を", groupName(area) + "に", "入れました。"]);
    const focus = next && next.parentElement === from ? next.firstChild : card;
    focus.focus({ preventScroll: byPointer });
}

function pressPlace(area, byPointer) {
    if (drag)
        return;
    if (!picked) {
        say(["先に", "カードを", "えらびましょう。"]);
        return;
    }
    moveTo(picked, area, byPointer);
}

// ---- Dragging --------------------------------------------------------------------

function zoneAt(x, y) {
    const under = document.elementFromPoint(x, y);
    return under && dialog().contains(under) ? under.closest("[data-area]") : null;
}

function highlight(zone) {
    const area = zone ? zone.dataset.area : null;
    for (const e of dialog().querySelectorAll("[data-area]"))
        e.classList.toggle("over", e.dataset.area === area);
}

function follow() {
    // Its tilt, the style sheet's, turns it about its own centre.
    drag.ghost.style.translate = (drag.at.x - drag.grip.x) + "px " + (drag.at.y - drag.grip.y) + "px";
    highlight(zoneAt(drag.at.x, drag.at.y));
}

// The card lifted: a copy of it follows the pointer, the card itself stays
// behind, faint, until it is dropped.
function lift() {
    clearTimeout(drag.timer);
    drag.lifted = true;
    unpick();
    const card = drag.card;
    const box = card.getBoundingClientRect();
    drag.grip = { x: drag.start.x - box.left, y: drag.start.y - box.top };
    const ghost = document.createElement("div");
    ghost.className = "card ghost";
    ghost.setAttribute("aria-hidden", "true");
    ghost.innerHTML = card.innerHTML;
    ghost.style.width = box.width + "px";
    ghost.style.height = box.height + "px";
    // In the dialog, which lies above the page.
    dialog().appendChild(ghost);
    drag.ghost = ghost;
    card.classList.add("lifted");
    dialog().classList.add("moving");
    try {
        card.setPointerCapture(drag.id);
    } catch (e) {
        // The pointer is gone already: its end comes next.
    }
    follow();
}

function endDrag() {
    if (!drag)
        return;
    clearTimeout(drag.timer);
    if (drag.lifted) {
        drag.ghost.remove();
        drag.card.classList.remove("lifted");
        dialog().classList.remove("moving");
        highlight(null);
        if (drag.card.hasPointerCapture(drag.id))
            drag.card.releasePointerCapture(drag.id);
    }
    drag = null;
}

// A drag that ends nowhere leaves the card where it was.
function stays(card) {
    say([nameOf(card) + "は", "そのままです。"]);
}

function down(event) {
    if (drag || !event.isPrimary || event.button !== 0)
        return;
    const card = event.currentTarget;
    const mouse = event.pointerType === "mouse";
    drag = { card: card, id: event.pointerId, start: { x: event.clientX, y: event.clientY },
             at: { x: event.clientX, y: event.clientY }, lifted: false, timer: 0,
             hold: !mouse && card.classList.contains("scrolls") };
    if (drag.hold)
        drag.timer = setTimeout(function () { if (drag && !drag.lifted) lift(); }, HOLD);
    if (mouse)
        // No selection of the words the mouse passes over.
        event.preventDefault();
}

function moved(event) {
    if (!drag || event.pointerId !== drag.id)
        return;
    drag.at = { x: event.clientX, y: event.clientY };
    if (!drag.lifted) {
        const dx = drag.at.x - drag.start.x, dy = drag.at.y - drag.start.y;
        if (Math.hypot(dx, dy) < SLOP)
            return;
        // A finger that has not rested lifts the card only going sideways;
        // up or down, it scrolls the cards.
        if (drag.hold && Math.abs(dx) <= Math.abs(dy)) {
            endDrag();
            return;
        }
        lift();
        return;
    }
    follow();
}

function up(event) {
    if (!drag || event.pointerId !== drag.id)
        return;
    if (!drag.lifted) {
        // A press: the click that follows picks the card.
        endDrag();
        return;
    }
    const card = drag.card;
    const zone = zoneAt(event.clientX, event.clientY);
    endDrag();
    dropped = true;
    setTimeout(function () { dropped = false; });
    if (zone)
        moveTo(card, zone.dataset.area, true);
    else
        stays(card);
}

function cancelled(event) {
    if (!drag || event.pointerId !== drag.id)
        return;
    const card = drag.lifted ? drag.card : null;
    endDrag();
    if (card)
        stays(card);
}

// ---- 答え合わせ, 答えを見る, けす ---------------------------------------------------

function clearMarks() {
    for (const mark of dialog().querySelectorAll(".card .mark"))
        mark.remove();
    $("SortingResult").textContent = "";
}

// A card moved is no longer what 答え合わせ marked: its own mark goes, and
// the count, which no longer holds; the other cards keep theirs.
function forget(card) {
    const mark = card.querySelector(".mark");
    if (mark)
        mark.remove();
    $("SortingResult").textContent = "";
}

function mark(card, kind) {
    // Before the answer, where it shows.
    return card.insertBefore(badge(kind), card.querySelector(".answer"));
}

// A card picked stays picked, as the line above says: the next place
// pressed takes it.
function check() {
    clearMarks();
    let right = 0;
    let left = 0;
    for (const card of cards()) {
        const area = areaOf(card);
        if (area === POOL) {
            ++left;
            mark(card, "empty");
        } else if (Number(area) === Module._lesson_sorting_group(Number(card.dataset.figure))) {
            ++right;
            mark(card, "right");
        } else
            mark(card, "wrong");
    }
    // Spaced as the table's count is; the sentence after it is not.
    const words = [cards().length + "まい中 ", right + "まい ", "せいかいです。"];
    if (left)
        words.push("まだの", "カードが", left + "まい", "あります。");
    phrases($("SortingResult"), words, false);
    scrolling();
}

// 答えを見る writes each card's group on it and moves none: the pupil's
// sorting stays as it was, to compare with the answers and put right by
// hand, and 答え合わせ still marks what the pupil did.
function showAnswers(on) {
    writeAnswers(on);
    scrolling();
}

function writeAnswers(on) {
    for (const card of cards()) {
        const old = card.querySelector(".answer");
        if (old)
            old.remove();
        if (!on)
            continue;
        const answer = document.createElement("span");
        answer.className = "answer";
        phrases(answer, ["答え", groupName(String(Module._lesson_sorting_group(Number(card.dataset.figure))))], true);
        card.appendChild(answer);
    }
}

function clearAll() {
    unpick();
    for (const card of cards())
        place(card, POOL);
    clearMarks();
    counts();
    scrolling();
    try {
        window.localStorage.removeItem(SORTING_KEY);
    } catch (e) {
        // Nothing was kept.
    }
    say(["カードを", "ぜんぶ", "もどしました。"]);
}

function setUp() {
    instruction = Array.from($("SortingSaid").childNodes, function (n) { return n.cloneNode(true); });
    $("OpenSorting").addEventListener("click", function () {
        act(function () {
            motion.stop();
            if (!built)
                build();
            openDialog(dialog());
            // On the first card: else Chromium gives the focus to the pile
            // not yet sorted, as a box that scrolls.
            dialog().querySelector(".cards .card").focus();
            showAnswers(pressed("ShowSortingAnswers"));
            scrolling();
        });
    });
    $("CloseSorting").addEventListener("click", function () {
        closeDialog(dialog());
        $("OpenSorting").focus();
    });
    // The words of the last action give way to what to do, while no
    // screen reader hears that line change.
    dialog().addEventListener("close", function () {
        endDrag();
        unpick();
        $("SortingSaid").replaceChildren.apply($("SortingSaid"), instruction.map(function (n) {
            return n.cloneNode(true);
        }));
        $("SortingNews").textContent = "";
    });
    for (const target of dialog().querySelectorAll(".target")) {
        target.addEventListener("click", function (event) {
            pressPlace(target.dataset.area, event.detail > 0);
        });
    }
    // A pile itself takes the picked card too, for a finger or the mouse,
    // or says to pick one first: heard from the document, so that a screen
    // reader does not call every pile clickable.
    document.addEventListener("click", function (event) {
        const pile = event.target.closest && event.target.closest("#Sorting .pile");
        if (pile && !dropped && !event.target.closest(".card"))
            pressPlace(pile.dataset.area, true);
    });
    // Escape lets go of the card picked or dragged, and keeps the dialog.
    let letGo = false;
    dialog().addEventListener("keydown", function (event) {
        if (event.key !== "Escape" || !(picked || drag) || $("SortingAsk").open)
            return;
        event.preventDefault();
        letGo = true;
        setTimeout(function () { letGo = false; });
        if (drag) {
            const card = drag.lifted ? drag.card : null;
            endDrag();
            if (card)
                stays(card);
            return;
        }
        const card = picked;
        unpick();
        say([nameOf(card) + "を", "えらぶのを", "やめました。"]);
        card.focus();
    });
    dialog().addEventListener("cancel", function (event) {
        if (letGo && event.target === dialog())
            event.preventDefault();
        letGo = false;
    });
    // Another finger before the first has lifted its card: a pinch or a
    // scroll, no drag.
    window.addEventListener("pointerdown", function (event) {
        if (drag && !drag.lifted && event.pointerId !== drag.id)
            endDrag();
    }, true);
    window.addEventListener("pointermove", moved);
    window.addEventListener("pointerup", up);
    window.addEventListener("pointercancel", cancelled);
    window.addEventListener("blur", function () {
        if (drag && drag.lifted)
            cancelled({ pointerId: drag.id });
        else
            endDrag();
    });
    // A card lifted by a finger is no scroll and no zoom.
    dialog().addEventListener("touchmove", function (event) {
        if (drag && drag.lifted && event.cancelable)
            event.preventDefault();
    }, { passive: false });
    window.addEventListener("resize", function () {
        if (built)
            scrolling();
    });
    // The pupil's other tab moved cards: this one shows them there too,
    // and says so unless a card picked is waiting for its place.
    window.addEventListener("storage", function (event) {
        if (!built || (event.key !== null && event.key !== SORTING_KEY))
            return;
        if (followKept(loadSorting()) && dialog().open && !picked && !drag)
            say(["ほかのタブで", "動かした", "カードを、", "ここでも", "動かしました。"]);
    });

    $("CheckSorting").addEventListener("click", check);
    $("ShowSortingAnswers").addEventListener("click", function () {
        showAnswers(toggle("ShowSortingAnswers") === 1);
    });
    // けす asks first, in a dialog over the cards: Escape or やめる keeps
    // them; either way the focus goes back to けす.
    // A card picked stays so until ぜんぶけす.
    $("ClearSorting").addEventListener("click", function () {
        openDialog($("SortingAsk"));
        $("KeepSorting").focus();
    });
    $("SortingAsk").addEventListener("close", function () { $("ClearSorting").focus(); });
    $("KeepSorting").addEventListener("click", function () { closeDialog($("SortingAsk")); });
    $("ClearAllSorting").addEventListener("click", function () {
        closeDialog($("SortingAsk"));
        clearAll();
    });
}

addPart({ setUp: setUp });
