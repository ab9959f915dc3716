// 自分の図形: a figure of the pupil's own on the dot grid, and its symmetry.
// Once closed it is the chooser's last figure, and it is kept in the
// browser for the next lesson.
import { $, act, addActivity, motion, onClick, showPanel, showSentence, text, update } from "./shell.js";
import { fillChooser } from "./figures.js";

const KEY = "quelmora.lesson.myfigure";
// Far longer than 16 corners ever take: anything longer is not looked at.
const LONGEST = 256;
// What the browser holds, as the core wrote it.
let saved = "";
// What the chooser shows, as the core has it.
let shown = "";
// A figure that came with a link: shown, not kept over the pupil's own,
// nor is its clearing, until the pupil makes another.
let lent = null;

// What is kept now: { corners } ("" for none), or { unreadable: true } for
// a value under the key that is no figure this page can read, which is
// left as it is.
function load() {
    let text = null;
    try {
        text = window.localStorage.getItem(KEY);
    } catch (e) {
        return { corners: "" };
    }
    if (text === null)
        return { corners: "" };
    let kept = null;
    try {
        kept = JSON.parse(text);
    } catch (e) {
        return { unreadable: true };
    }
    if (!kept || kept.version !== 1 || typeof kept.corners !== "string" || !kept.corners
        || kept.corners.length > LONGEST)
        return { unreadable: true };
    return { corners: kept.corners };
}

// A figure closed is the newest and is kept; a figure cleared takes away
// only the one this page knew (`was`), not one another tab has kept since.
function save(corners, was) {
    try {
        if (corners)
            window.localStorage.setItem(KEY, JSON.stringify({ version: 1, corners: corners }));
        else if (load().corners === was)
            window.localStorage.removeItem(KEY);
    } catch (e) {
        // No storage (a private window): the figure lasts as long as the page.
    }
}

// The text into the core's buffer, for `take` (the core's restore or
// follow); 0 where it is longer than any figure.
function through(corners, take) {
    const bytes = new TextEncoder().encode(corners);
    const at = Module._lesson_myfigure_buffer(bytes.length);
    if (!at && bytes.length)
        return 0;
    if (at)
        Module.HEAPU8.set(bytes, at);
    return take(bytes.length);
}

// The chooser and the browser follow the core's figure.
function keep() {
    const kept = text(Module._lesson_myfigure_kept());
    if (kept === shown)
        return;
    shown = kept;
    fillChooser();
    if (lent !== null && (kept === lent || kept === ""))
        return;
    lent = null;
    if (kept !== saved) {
        const was = saved;
        saved = kept;
        save(kept, was);
    }
}

// Another of the pupil's tabs kept a figure, or cleared it: this one
// follows, but for a figure lent by a link, which stays shown.
function followOtherTab() {
    const stored = load();
    if (stored.unreadable || stored.corners === saved)
        return;
    saved = stored.corners;
    if (lent !== null)
        return;
    if (through(stored.corners, Module._lesson_myfigure_follow)) {
        update();
        showPanel();
    }
}

// The figure a link has just shown.
export function lendOwnFigure() {
    shown = text(Module._lesson_myfigure_kept());
    if (shown !== saved)
        lent = shown;
}

function clearFigure() {
    motion.stop();
    Module._lesson_myfigure_clear();
    update();
    showPanel();
}

function open(box) {
    if (box.showModal)
        box.showModal();
    else
        box.setAttribute("open", "");
}

function close(box) {
    if (box.close)
        box.close();
    else
        box.removeAttribute("open");
}

function showResult() {
    showSentence($("OwnResult"), text(Module._lesson_myfigure_sentence()));
}

addActivity({
    mode: "myfigure",
    core: 4,
    labelName: "自分の図形",
    windowIdle: "自分の図形では使いません",
    setUp: function () {
        onClick("OwnUndo", function () { Module._lesson_myfigure_undo(); });
        // やりなおす takes the chooser's figure away too, from the browser,
        // maybe a lesson's work: asked first, as けす is. A figure lent by a
        // link is the link's to show again.
        $("OwnClear").addEventListener("click", function () {
            act(function () {
                if (text(Module._lesson_myfigure_kept()) === "" || lent !== null) {
                    clearFigure();
                    return;
                }
                motion.stop();
                open($("OwnClearAsk"));
                $("KeepOwn").focus();
            });
        });
        $("KeepOwn").addEventListener("click", function () { close($("OwnClearAsk")); });
        $("ClearOwn").addEventListener("click", function () {
            close($("OwnClearAsk"));
            clearFigure();
        });
        $("OwnClearAsk").addEventListener("close", function () { $("OwnClear").focus(); });
        window.addEventListener("storage", function (event) {
            if (event.key === null || event.key === KEY)
                act(followOtherTab);
        });
        onClick("OwnCheck", function () { Module._lesson_myfigure_examine(); });
    },
    start: function () {
        const stored = load();
        if (stored.unreadable || (stored.corners && !through(stored.corners, Module._lesson_myfigure_restore)))
            Module._lesson_myfigure_unreadable();
        saved = shown = text(Module._lesson_myfigure_kept());
        fillChooser();
    },
    refresh: function () {
        // What to do next: draw, or, once it is made, look at it.
        const made = Module._lesson_myfigure_closed() !== 0;
        $("OwnInstruction").hidden = made;
        $("OwnMade").hidden = !made;
        showResult();
        keep();
    },
});
