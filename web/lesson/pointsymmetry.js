// 点対称: the copy turned about the centre; 「180°回す」 plays the half turn,
// 「中心をもどす」 puts the centre back.
import { $, act, addActivity, motion, onClick, onSpoken, showMoved, update } from "./shell.js";
import { showFigure } from "./figures.js";

const PLAY_STEP_MS = 100;

addActivity({
    mode: "point",
    core: 0,
    labelName: "回転の角度",
    setUp: function () {
        onClick("ResetCentre", function () { Module._lesson_point_reset_centre(); });
        onSpoken(function () { showMoved("ResetCentre", "CentreMoved", Module._lesson_point_centre_moved()); });
        // Pressed again while playing, it stops where it is.
        $("HalfTurn").addEventListener("click", function () {
            act(function () {
                if (motion.running()) {
                    motion.stop();
                    Module._lesson_point_toggle_half_turn();
                    update();
                    return;
                }
                motion.play(Module._lesson_point_toggle_half_turn, Module._lesson_point_play_step, PLAY_STEP_MS,
                            $("HalfTurn"));
            });
        });
    },
    showPanel: showFigure,
});
