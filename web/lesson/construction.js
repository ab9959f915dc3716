// 作図: the tasks on the dot grid, what to do under the title, and
// 「たしかめる」's sentence as long as the core holds it.
import { $, act, addActivity, motion, onClick, showPanel, showSentence, text, update, write } from "./shell.js";

function goToTask(index) {
    Module._lesson_construction_set_task(index);
}

function chooseTask(by) {
    const count = Module._lesson_construction_task_count();
    goToTask((Module._lesson_construction_task() + by + count) % count);
}

function showResult() {
    showSentence($("CheckResult"), text(Module._lesson_construction_check_sentence()));
}

addActivity({
    mode: "construction",
    core: 2,
    labelName: "問題",
    windowIdle: "作図では使いません",
    setUp: function () {
        onClick("Undo", function () { Module._lesson_construction_undo(); });
        onClick("Clear", function () { Module._lesson_construction_clear(); });
        onClick("PreviousTask", function () { chooseTask(-1); });
        onClick("NextTask", function () { chooseTask(1); });
        onClick("Check", function () { Module._lesson_construction_check(); });
    },
    refresh: showResult,
    showPanel: function () {
        const task = Module._lesson_construction_task();
        write($("TaskTitle"), "問題 " + (task + 1) + " / " + Module._lesson_construction_task_count() + "　" +
            text(Module._lesson_construction_task_title(task)));
        write($("TaskInstruction"), text(Module._lesson_construction_task_instruction(task)));
    },
    // The remote's steps go from task to task, Home to the first and a
    // digit to the task of that number.
    presenter: function (step, digit) {
        if (digit > Module._lesson_construction_task_count())
            return false;
        act(function () {
            motion.stop();
            if (step)
                chooseTask(step);
            else
                goToTask(digit ? digit - 1 : 0);
            update();
            showPanel();
        });
        return true;
    },
});
