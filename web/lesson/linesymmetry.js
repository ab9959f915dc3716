// 線対称: the axis turned by its buttons (or the window's turns, or its
// handle dragged), moved and put back by 「軸をもどす」, and the paper folded
// over it by 「折る」.
import { $, act, addActivity, motion, onClick, onSpoken, showMoved } from "./shell.js";
import { showFigure } from "./figures.js";

const FOLD_STEP_MS = 50;

function showFold() {
    $("Fold").setAttribute("aria-pressed", String(Module._lesson_line_folded() === 1));
}

addActivity({
    mode: "line",
    core: 1,
    labelName: "軸の角度",
    windowNames: { Command1: "軸を左に回す", Command2: "軸を右に回す" },
    setUp: function () {
        onClick("AxisLeft", function () { Module._lesson_line_turn_axis(1); });
        onClick("AxisRight", function () { Module._lesson_line_turn_axis(-1); });
        onClick("ResetAxis", function () { Module._lesson_line_reset_axis(); });
        onSpoken(function () { showMoved("ResetAxis", "AxisMoved", Module._lesson_line_axis_moved()); });
        $("Fold").addEventListener("click", function () {
            act(function () {
                motion.play(Module._lesson_line_toggle_fold, Module._lesson_line_fold_step, FOLD_STEP_MS, null);
                showFold();
            });
        });
    },
    refresh: showFold,
    showPanel: showFigure,
});
