// What 点対称 and 線対称 share on the panel: the chooser of figures and the
// options 対応する点 and 写しを点線で.
import { $, act, addPart, motion, onClick, text, toggle, update } from "./shell.js";

export function fillChooser() {
    const chooser = $("Figure");
    chooser.textContent = "";
    for (let i = 0; i < Module._lesson_figure_count(); ++i) {
        const option = document.createElement("option");
        option.value = String(i);
        option.textContent = text(Module._lesson_figure_name(i));
        chooser.appendChild(option);
    }
    chooser.value = String(Module._lesson_figure());
}

export function showFigure() {
    $("Figure").value = String(Module._lesson_figure());
}

addPart({
    setUp: function () {
        onClick("Correspondence", function () { Module._lesson_set_correspondence(toggle("Correspondence")); });
        onClick("Dashed", function () { Module._lesson_set_dashed(toggle("Dashed")); });
        $("Figure").addEventListener("change", function () {
            const chosen = Number($("Figure").value);
            act(function () {
                motion.stop();
                Module._lesson_choose_figure(chosen);
                update();
            });
        });
    },
    start: fillChooser,
});
