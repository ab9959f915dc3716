// 中心をさがそう: corners joined in pairs by a tap, the keys on the box or
// the buttons over the corners, and 「たしかめる」's half turn about where
// the joins cross, with its sentence as long as the core holds it.
import { $, act, addActivity, isReady, mode, motion, onClick, showSentence, text, update } from "./shell.js";
import { showFigure } from "./figures.js";

const PLAY_STEP_MS = 100;
// A second tap this soon after the first is lifted and this near it, in
// CSS pixels, is the same tap made twice (a double tap, a double click):
// where the first picked a corner, it would let go of it and leave nothing
// on the screen.
const DOUBLE_TAP_MS = 500;
const DOUBLE_TAP_NEAR = 22;

// A button over each corner, for Tab and a screen reader, named by its
// letter. The pointer goes through them to the box, whose tap picks the
// corner as well.
const corners = document.createElement("div");
corners.id = "Corners";
corners.setAttribute("role", "list");
corners.setAttribute("aria-label", "頂点");
let placed = "";

function pick(event) {
    const corner = Number(event.currentTarget.dataset.corner);
    act(function () {
        motion.stop();
        Module._lesson_find_centre_pick(corner);
        update();
    });
}

// Made again only when the figure's corners move, so that the focus stays.
function showCorners() {
    const count = Module._lesson_find_centre_corner_count();
    const width = Module._lesson_width(), height = Module._lesson_height();
    const at = [];
    for (let i = 0; i < count; ++i)
        at.push([Module._lesson_find_centre_corner_x(i) / width * 100,
                 Module._lesson_find_centre_corner_y(i) / height * 100,
                 text(Module._lesson_find_centre_corner_name(i))]);
    const key = JSON.stringify(at);
    if (key !== placed) {
        placed = key;
        while (corners.children.length > count)
            corners.lastChild.remove();
        for (let i = 0; i < count; ++i) {
            let item = corners.children[i];
            if (!item) {
                item = document.createElement("div");
                item.setAttribute("role", "listitem");
                const button = document.createElement("button");
                button.type = "button";
                button.dataset.corner = String(i);
                button.addEventListener("click", pick);
                item.appendChild(button);
                corners.appendChild(item);
            }
            item.style.left = at[i][0] + "%";
            item.style.top = at[i][1] + "%";
            item.firstChild.setAttribute("aria-label", at[i][2]);
        }
    }
    const picked = Module._lesson_find_centre_picked();
    for (let i = 0; i < count; ++i)
        corners.children[i].firstChild.setAttribute("aria-pressed", String(i === picked));
}

// Taken before the box sees it, which would pick the corner again.
let lastTap = null;
function onceForDoubleTap(event) {
    if (mode() !== "findcentre" || event.target !== $("Picture1") || event.button !== 0)
        return;
    const tap = { time: event.timeStamp, x: event.clientX, y: event.clientY };
    // A tap that joined two corners picked none: the next one starts a new
    // join there.
    const again = lastTap !== null && tap.time - lastTap.time < DOUBLE_TAP_MS
        && Math.hypot(tap.x - lastTap.x, tap.y - lastTap.y) <= DOUBLE_TAP_NEAR
        && isReady() && Module._lesson_find_centre_picked() >= 0;
    // Taps as quick after it, too: however many, the corner is picked once.
    lastTap = tap;
    if (!again)
        return;
    event.stopPropagation();
    event.preventDefault();
}

function lifted(event) {
    if (lastTap !== null && event.target === $("Picture1"))
        lastTap.time = event.timeStamp;
}

function refresh() {
    const hasCentre = Module._lesson_find_centre_has_centre() !== 0;
    $("CentreHow").hidden = !hasCentre;
    $("NoCentre").hidden = hasCentre;
    showSentence($("CentreResult"), text(Module._lesson_find_centre_sentence()));
    showCorners();
}

addActivity({
    mode: "findcentre",
    core: 3,
    labelName: "写しの角度",
    windowIdle: "中心をさがそうでは使いません",
    windowIdleButtons: ["Command1", "Command2"],
    setUp: function () {
        $("Picture1").after(corners);
        $("Form1").addEventListener("pointerdown", onceForDoubleTap, true);
        $("Form1").addEventListener("pointerup", lifted, true);
        onClick("CentreUndo", function () { Module._lesson_find_centre_undo(); });
        onClick("CentreClear", function () { Module._lesson_find_centre_clear(); });
        // Pressed again, it turns the copy again from the start.
        $("CentreCheck").addEventListener("click", function () {
            act(function () {
                motion.play(Module._lesson_find_centre_check, Module._lesson_find_centre_play_step, PLAY_STEP_MS);
                update();
            });
        });
    },
    refresh: refresh,
    showPanel: function () {
        showFigure();
        refresh();
    },
});
