// 「なかま分け」: a card for every figure, sorted into four groups.
import { $, act, addPart, motion } from "./shell.js";

function open(dialog) {
    if (dialog.showModal)
        dialog.showModal();
    else
        dialog.setAttribute("open", "");
}

function close(dialog) {
    if (dialog.close)
        dialog.close();
    else
        dialog.removeAttribute("open");
}

addPart({
    setUp: function () {
        $("OpenSorting").addEventListener("click", function () {
            act(function () {
                motion.stop();
                open($("Sorting"));
            });
        });
        $("CloseSorting").addEventListener("click", function () {
            close($("Sorting"));
            $("OpenSorting").focus();
        });
    },
});
