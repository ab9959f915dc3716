// 「しらべよう」: the table a pupil fills in for every figure (線対称, the
// number of axes, 点対称), marked by 答え合わせ, kept in the browser.
import { badge } from "./marks.js";
import { $, act, addPart, motion, pressed, text, toggle } from "./shell.js";

const TABLE_KEY = "quelmora.lesson.table";

const CYCLE = ["", "○", "×"];
// Up to 正九角形's nine, and a circle's, too many to count.
const COUNTLESS = "数えきれない";
const AXES = ["", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", COUNTLESS];

// What is kept under `key`: an object of this version whose `field` is an
// object, else null.
export function readKept(key, field) {
    try {
        const kept = JSON.parse(window.localStorage.getItem(key));
        const inner = kept && kept.version === 1 && kept[field];
        return inner && typeof inner === "object" && !Array.isArray(inner) ? kept : null;
    } catch (e) {
        return null;
    }
}

// `change` made to `field` of what is kept now, not to this page's copy,
// and written back: the pupil's other tab may have changed the rest since,
// and what this page does not know stays as it was. The object, or null
// where nothing can be kept (a private window: the work lasts as long as
// the page).
export function keepChange(key, field, change) {
    const kept = readKept(key, field) || { version: 1, [field]: {} };
    change(kept[field]);
    try {
        window.localStorage.setItem(key, JSON.stringify(kept));
        return kept;
    } catch (e) {
        return null;
    }
}

// What a pupil entered, by figure name; anything else found under the
// key is left out, never an error.
function answersIn(kept) {
    const answers = {};
    for (const name of Object.keys(kept ? kept.answers : {})) {
        const row = kept.answers[name];
        if (typeof row !== "object" || row === null)
            continue;
        answers[name] = {
            line: CYCLE.includes(row.line) ? row.line : "",
            axes: AXES.includes(row.axes) ? row.axes : "",
            point: CYCLE.includes(row.point) ? row.point : "",
        };
    }
    return answers;
}

export function loadTable() {
    return answersIn(readKept(TABLE_KEY, "answers"));
}

// One cell kept; the answers kept now, or null.
function keepAnswer(name, column, value) {
    const kept = keepChange(TABLE_KEY, "answers", function (answers) {
        const row = answers[name];
        answers[name] = Object.assign({ line: "", axes: "", point: "" }, typeof row === "object" ? row : {});
        answers[name][column] = value;
    });
    return kept && answersIn(kept);
}

// A dialog opened over the page, or closed; where the browser has no
// dialogs, shown in the page.
export function openDialog(box) {
    if (box.showModal)
        box.showModal();
    else
        box.setAttribute("open", "");
}

export function closeDialog(box) {
    if (box.close)
        box.close();
    else
        box.removeAttribute("open");
}

// A figure of the chooser in red, in a square `reach` units from its
// middle each way, as much as the farthest reaches or more.
export function thumbnail(figure, reach = 40) {
    const ns = "http://www.w3.org/2000/svg";
    const svg = document.createElementNS(ns, "svg");
    svg.setAttribute("viewBox", -reach + " " + -reach + " " + 2 * reach + " " + 2 * reach);
    svg.setAttribute("width", "40");
    svg.setAttribute("height", "40");
    svg.setAttribute("aria-hidden", "true");
    const points = [];
    for (let k = 0; k < Module._lesson_figure_vertex_count(figure); ++k)
        points.push(Module._lesson_figure_vertex_x(figure, k).toFixed(2) + "," +
                    (-Module._lesson_figure_vertex_y(figure, k)).toFixed(2));
    const outline = document.createElementNS(ns, "polygon");
    outline.setAttribute("points", points.join(" "));
    outline.setAttribute("fill", "none");
    outline.setAttribute("stroke", "#f00");
    outline.setAttribute("stroke-width", String(reach * 0.075));
    svg.appendChild(outline);
    return svg;
}

// The rows as `answers` has them, as another tab filled them in; marks go
// where anything changed, as they do for the pupil's own.
function follow(answers) {
    let changed = false;
    for (const row of $("TableRows").rows) {
        const answer = answers[row.dataset.name] || { line: "", axes: "", point: "" };
        for (const column of ["line", "point"]) {
            const button = row.querySelector("." + column);
            if (button.dataset.value !== answer[column]) {
                setCycle(button, answer[column]);
                changed = true;
            }
        }
        const select = row.querySelector(".axes");
        if (select.value !== answer.axes) {
            select.value = answer.axes;
            changed = true;
        }
    }
    if (changed)
        clearMarks();
}

function setCycle(button, value) {
    button.dataset.value = value;
    button.textContent = value || "？";
    button.setAttribute("aria-label", button.dataset.column + " " + (value === "○" ? "まる" : value === "×" ? "ばつ" : "未記入"));
}

function followKept(answers) {
    if (answers)
        follow(answers);
}

function buildTable() {
    const kept = loadTable();
    const body = $("TableRows");
    for (let i = 0; i < Module._lesson_catalogue_count(); ++i) {
        const name = text(Module._lesson_figure_name(i));
        const answer = kept[name] || { line: "", axes: "", point: "" };
        const row = body.insertRow();
        row.dataset.name = name;
        row.dataset.figure = String(i);
        const title = row.insertCell();
        title.appendChild(thumbnail(i));
        title.appendChild(document.createTextNode(name));
        for (const column of ["line", "axes", "point"]) {
            const cell = row.insertCell();
            let control;
            if (column === "axes") {
                control = document.createElement("select");
                for (const value of AXES) {
                    const option = document.createElement("option");
                    option.value = value;
                    option.textContent = value === "" ? "？" : value;
                    control.appendChild(option);
                }
                control.value = answer.axes;
                control.setAttribute("aria-label", name + " 対称の軸の数");
                control.addEventListener("change", function () {
                    clearMarks();
                    followKept(keepAnswer(name, "axes", control.value));
                });
            } else {
                control = document.createElement("button");
                control.type = "button";
                control.dataset.column = name + " " + (column === "line" ? "線対称" : "点対称");
                setCycle(control, answer[column]);
                control.addEventListener("click", function () {
                    setCycle(control, CYCLE[(CYCLE.indexOf(control.dataset.value) + 1) % CYCLE.length]);
                    clearMarks();
                    followKept(keepAnswer(name, column, control.dataset.value));
                });
            }
            control.className = column;
            cell.appendChild(control);
        }
    }
}

function rightAnswers(figure) {
    return {
        line: Module._lesson_answer_line(figure) ? "○" : "×",
        axes: Module._lesson_answer_axes(figure) < 0 ? COUNTLESS : String(Module._lesson_answer_axes(figure)),
        point: Module._lesson_answer_point(figure) ? "○" : "×",
    };
}

function clearMarks() {
    for (const extra of $("Table").querySelectorAll(".mark, .answer"))
        extra.remove();
    $("TableResult").textContent = "";
}

// 「答え 数えきれない」: it may break between its phrases, never inside one.
function note(cell, className, phrases) {
    const span = document.createElement("span");
    span.className = className;
    phrases.forEach(function (words, n) {
        if (n > 0)
            span.appendChild(document.createTextNode(" "));
        const phrase = document.createElement("span");
        phrase.className = "phrase";
        phrase.textContent = words;
        span.appendChild(phrase);
    });
    cell.appendChild(span);
}

function mark(cell, kind) {
    cell.appendChild(badge(kind));
}

function checkTable() {
    clearMarks();
    let right = 0;
    let cells = 0;
    for (const row of $("TableRows").rows) {
        const answer = rightAnswers(Number(row.dataset.figure));
        const given = {
            line: row.querySelector(".line").dataset.value,
            axes: row.querySelector(".axes").value,
            point: row.querySelector(".point").dataset.value,
        };
        ["line", "axes", "point"].forEach(function (column, n) {
            const cell = row.cells[n + 1];
            ++cells;
            if (given[column] === "")
                mark(cell, "empty");
            else if (given[column] === answer[column]) {
                ++right;
                mark(cell, "right");
            } else
                mark(cell, "wrong");
        });
    }
    $("TableResult").textContent = cells + "こ中 " + right + "こ せいかいです。";
    if (pressed("ShowAnswers"))
        showAnswers();
}

function showAnswers() {
    for (const extra of $("Table").querySelectorAll(".answer"))
        extra.remove();
    for (const row of $("TableRows").rows) {
        const answer = rightAnswers(Number(row.dataset.figure));
        ["line", "axes", "point"].forEach(function (column, n) {
            note(row.cells[n + 1], "answer", ["答え", answer[column]]);
        });
    }
}

function setUp() {
    $("OpenTable").addEventListener("click", function () {
        act(function () {
            motion.stop();
            if (!$("TableRows").rows.length)
                buildTable();
            openDialog($("Table"));
        });
    });
    $("CloseTable").addEventListener("click", function () {
        closeDialog($("Table"));
        $("OpenTable").focus();
    });
    // The pupil's other tab filled in cells: this one shows them too.
    window.addEventListener("storage", function (event) {
        if ($("TableRows").rows.length && (event.key === null || event.key === TABLE_KEY))
            follow(loadTable());
    });
    $("CheckTable").addEventListener("click", checkTable);
    $("ShowAnswers").addEventListener("click", function () {
        if (toggle("ShowAnswers"))
            showAnswers();
        else
            for (const extra of $("Table").querySelectorAll(".answer"))
                extra.remove();
    });
    // けす asks first, in a dialog over the table: Escape or やめる keeps
    // the table; either way the focus goes back to けす.
    $("ClearTable").addEventListener("click", function () {
        openDialog($("ClearAsk"));
        $("KeepTable").focus();
    });
    function closeAsk() {
        closeDialog($("ClearAsk"));
    }
    $("ClearAsk").addEventListener("close", function () { $("ClearTable").focus(); });
    $("KeepTable").addEventListener("click", closeAsk);
    $("ClearAll").addEventListener("click", function () {
        closeAsk();
        for (const row of $("TableRows").rows) {
            setCycle(row.querySelector(".line"), "");
            setCycle(row.querySelector(".point"), "");
            row.querySelector(".axes").value = "";
        }
        clearMarks();
        try {
            window.localStorage.removeItem(TABLE_KEY);
        } catch (e) {
            // Nothing was kept.
        }
    });
}

addPart({ setUp: setUp });
