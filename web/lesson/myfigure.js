// 自分の図形: a figure of the pupil's own on the dot grid, and its symmetry.
// Once closed it is the chooser's last figure, and it is kept in the
// browser for the next lesson.
import { $, act, addActivity, mode, motion, onClick, showSentence, text, update } from "./shell.js";
import { fillChooser } from "./figures.js";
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

function load() {
    let kept = null;
    try {
        kept = JSON.parse(window.localStorage.getItem(KEY));
    } catch (e) {
        return "";
    }
    if (!kept || kept.version !== 1 || typeof kept.corners !== "string" || kept.corners.length > LONGEST)
        return "";
    return kept.corners;
}

function save(corners) {
    try {
        if (corners)
            window.localStorage.setItem(KEY, JSON.stringify({ version: 1, corners: corners }));
        else
            window.localStorage.removeItem(KEY);
    } catch (e) {
        // No storage (a private window): the figure lasts as long as the page.
    }
}

// Through the core, which takes only a figure of the grid.
function restore(corners) {
    const bytes = new TextEncoder().encode(corners);
    const at = Module._lesson_myfigure_buffer(bytes.length);
    if (!at)
        return;
    Module.HEAPU8.set(bytes, at);
    Module._lesson_myfigure_restore(bytes.length);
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
        saved = kept;
        save(kept);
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
        onClick("OwnClear", function () { Module._lesson_myfigure_clear(); });
        onClick("OwnCheck", function () { Module._lesson_myfigure_examine(); });
    },
    start: function () {
        const corners = load();
        if (corners)
            restore(corners);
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
