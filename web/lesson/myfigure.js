// 自分の図形: a figure of the pupil's own on the dot grid, and its symmetry.
// Once closed it is the chooser's last figure, and it is kept in the
// browser for the next lesson.
import { $, act, addActivity, mode, motion, onClick, showPanel, showSentence, text, update } from "./shell.js";
import { fillChooser } from "./figures.js";
import { closeDialog, openDialog } from "./table.js";
import { canvasPoint, view } from "./view.js";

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

// What is kept now: its corners, "" for none, or null for a value under
// the key that is no figure this page can read, which is left as it is.
function load() {
    let text = null;
    try {
        text = window.localStorage.getItem(KEY);
    } catch (e) {
        return "";
    }
    try {
        const kept = JSON.parse(text);
        return text === null ? "" : kept && kept.version === 1 && typeof kept.corners === "string" && kept.corners
            && kept.corners.length <= LONGEST ? kept.corners : null;
    } catch (e) {
        return null;
    }
}

// A figure closed is the newest and is kept; a figure cleared takes away
// only the one this page knew (`was`), not one another tab has kept since.
function save(corners, was) {
    try {
        if (corners)
            window.localStorage.setItem(KEY, JSON.stringify({ version: 1, corners: corners }));
        else if (load() === was)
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
    if (stored === null || stored === saved)
        return;
    saved = stored;
    if (lent === null && through(stored, Module._lesson_myfigure_follow)) {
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

// ---- A finger on the grid ------------------------------------------------------

// On a phone the dots are closer than a finger is wide: the dot under the
// finger is shown large and follows it, and is placed where the finger is
// lifted. A mouse or a pen places at a press, as the box does. Taken before
// the box sees the finger, which would place at once.
let finger = null;
let fingerFrame = 0;

function followFinger() {
    const picture = $("Picture1");
    $("Form1").addEventListener("pointerdown", function (event) {
        if (mode() !== "myfigure" || event.target !== picture || event.pointerType !== "touch")
            return;
        event.stopPropagation();
        event.preventDefault();
        // A second finger meanwhile places nothing.
        if (finger !== null)
            return;
        finger = event.pointerId;
        picture.focus({ preventScroll: true });
        picture.setPointerCapture(event.pointerId);
        const at = canvasPoint(event);
        act(function () {
            motion.stop();
            Module._lesson_myfigure_aim(at.x, at.y);
            view.show(false);
        });
    }, true);
    picture.addEventListener("pointermove", function (event) {
        if (event.pointerId !== finger)
            return;
        const at = canvasPoint(event);
        cancelAnimationFrame(fingerFrame);
        // At most one redraw a frame, however fast the finger reports.
        fingerFrame = requestAnimationFrame(function () {
            Module._lesson_myfigure_aim(at.x, at.y);
            view.show(false);
        });
    });
    // Lifted, the dot there is placed; taken away by the browser, none: off
    // the box, no dot is aimed at.
    const lift = function (event) {
        if (event.pointerId !== finger)
            return;
        finger = null;
        cancelAnimationFrame(fingerFrame);
        const at = event.type === "pointerup" ? canvasPoint(event) : { x: -1, y: -1 };
        act(function () {
            Module._lesson_myfigure_release(at.x, at.y);
            update();
        });
    };
    picture.addEventListener("pointerup", lift);
    picture.addEventListener("pointercancel", lift);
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
        followFinger();
        onClick("OwnUndo", function () { Module._lesson_myfigure_undo(); });
        // やりなおす takes the chooser's figure away too, from the browser,
        // maybe a lesson's work: asked first, as けす is. A figure lent by a
        // link is the link's to show again.
        onClick("OwnClear", function () {
            if (text(Module._lesson_myfigure_kept()) === "" || lent !== null) {
                Module._lesson_myfigure_clear();
                return;
            }
            openDialog($("OwnClearAsk"));
            $("KeepOwn").focus();
        });
        $("KeepOwn").addEventListener("click", function () { closeDialog($("OwnClearAsk")); });
        onClick("ClearOwn", function () {
            closeDialog($("OwnClearAsk"));
            Module._lesson_myfigure_clear();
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
        if (stored === null || (stored && !through(stored, Module._lesson_myfigure_restore)))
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
