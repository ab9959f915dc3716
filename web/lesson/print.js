// 印刷: a sheet for paper, chosen in a small dialog, put together in #Print
// and handed to the browser's own print dialog: no server, so it prints
// offline and from a file too. Every picture on it is the core's, as SVG.
// #Print shows on paper alone and goes once the printing is done, so the
// page on the screen never changes.
import { $, act, addPart, mode, motion, text, write } from "./shell.js";
import { loadTable } from "./table.js";

const NS = "http://www.w3.org/2000/svg";
// Printed widths in millimetres, on A4's 186 between its margins (and
// Letter's 192): the box across the page; tasks two abreast; the answers
// smaller, eight to a page; the table's drawings; the cards three abreast,
// five deep.
const WIDTH = { shown: 180, task: 88, answer: 76, row: 16, card: 40 };
const TASKS_A_PAGE = 4;
const ROWS_A_PAGE = 13;
const CARDS_A_PAGE = 15;
const MODE_NAMES = { point: "点対称", line: "線対称", construction: "作図", findcentre: "中心をさがそう", myfigure: "自分の図形" };
const NAME_LINE = "名前（　　　　　　　　　　）";

function element(tag, className, words) {
    const e = document.createElement(tag);
    if (className)
        e.className = className;
    if (words)
        write(e, words);
    return e;
}

// A sentence of the core's, its lines broken after a comma, never inside a
// word.
function sentence(className, words) {
    const e = element("p", className);
    for (const phrase of words.split(/(?<=、)/))
        e.appendChild(element("span", "phrase", phrase));
    return e;
}

// The core's last picture, `mm` wide.
function picture(body, mm, words) {
    const svg = document.createElementNS(NS, "svg");
    const width = Module._lesson_print_width();
    const height = Module._lesson_print_height();
    svg.setAttribute("viewBox", "0 0 " + width + " " + height);
    svg.setAttribute("width", mm + "mm");
    svg.setAttribute("height", (mm * height / width).toFixed(2) + "mm");
    svg.setAttribute("role", "img");
    svg.setAttribute("aria-label", words);
    svg.innerHTML = text(body);
    return svg;
}

// `count` things on as few pages as hold `most` each, shared out evenly:
// no page left with one card or one row by itself.
function shares(count, most) {
    const pages = Math.max(1, Math.ceil(count / most));
    const out = [];
    for (let page = 0; page < pages; ++page)
        out.push(Math.floor(count / pages) + (page < count % pages ? 1 : 0));
    return out;
}

function sheet(title, withName) {
    const section = element("section", "sheet");
    const head = element("div", "head");
    head.appendChild(element("h1", "", title));
    if (withName)
        head.appendChild(element("p", "name", NAME_LINE));
    section.appendChild(head);
    return section;
}

function shownSheet() {
    const m = mode();
    const figure = ["point", "line", "findcentre"].includes(m) ? "　" + text(Module._lesson_figure_name(Module._lesson_figure())) : "";
    const section = sheet(MODE_NAMES[m] + figure, false);
    const box = element("figure", "shown");
    let words = text(Module._lesson_spoken_angle());
    if (/^[0-9-]/.test(words))
        words = $("Label2-name").textContent + "　" + words;
    box.appendChild(picture(Module._lesson_print_shown(WIDTH.shown), WIDTH.shown, text(Module._lesson_description())));
    box.appendChild(element("figcaption", "", words));
    // What しらべる found, as the panel says it under the picture's axes
    // and centre.
    const verdict = text(Module._lesson_print_verdict());
    if (verdict)
        box.appendChild(sentence("verdict", verdict));
    section.appendChild(box);
    return [section];
}

function taskTitle(i) {
    return "問題 " + (i + 1) + "　" + text(Module._lesson_construction_task_title(i));
}

function taskSheets() {
    const count = Module._lesson_construction_task_count();
    const sheets = [];
    for (let i = 0; i < count; ++i) {
        if (i % TASKS_A_PAGE === 0)
            sheets.push(sheet("作図のプリント", true));
        const task = element("figure", "task");
        task.appendChild(element("figcaption", "", taskTitle(i)));
        task.appendChild(sentence("instruction", text(Module._lesson_construction_task_instruction(i))));
        task.appendChild(picture(Module._lesson_print_task(i, 0, WIDTH.task), WIDTH.task, taskTitle(i)));
        sheets[sheets.length - 1].appendChild(task);
    }
    const answers = sheet("答え", false);
    answers.classList.add("answers");
    for (let i = 0; i < count; ++i) {
        const task = element("figure", "task");
        task.appendChild(element("figcaption", "", taskTitle(i)));
        task.appendChild(picture(Module._lesson_print_task(i, 1, WIDTH.answer), WIDTH.answer, taskTitle(i) + " 答え"));
        answers.appendChild(task);
    }
    sheets.push(answers);
    return sheets;
}

// Each page a sheet of its own, with its name line: a page handed in alone
// still says whose it is.
function tableSheets(filled) {
    const kept = filled ? loadTable() : {};
    const count = Module._lesson_catalogue_count();
    const pages = shares(count, ROWS_A_PAGE);
    const sheets = [];
    let figure = 0;
    pages.forEach(function (rows, page) {
        const section = sheet("しらべよう" + (pages.length > 1 ? "　" + (page + 1) + "/" + pages.length : ""), true);
        const table = element("table");
        const head = table.createTHead().insertRow();
        for (const words of ["図形", "線対称", "対称の軸の数", "点対称"])
            head.appendChild(element("th", "", words));
        const body = table.createTBody();
        for (const end = figure + rows; figure < end; ++figure) {
            const name = text(Module._lesson_figure_name(figure));
            const answer = kept[name] || {};
            const row = body.insertRow();
            const title = row.insertCell().appendChild(element("div"));
            title.appendChild(picture(Module._lesson_print_figure(figure, WIDTH.row), WIDTH.row, name));
            title.appendChild(element("span", "", name));
            for (const column of ["line", "axes", "point"])
                row.insertCell().textContent = answer[column] || "";
        }
        section.appendChild(table);
        sheets.push(section);
    });
    return sheets;
}

// Cards side by side, each cut line shared by the two cards it parts, so
// that a teacher cuts a sheet with long straight cuts.
function cardSheets() {
    const sheets = [];
    let figure = 0;
    for (const cards of shares(Module._lesson_catalogue_count(), CARDS_A_PAGE)) {
        const section = sheet("なかま分けのカード", false);
        const grid = section.appendChild(element("div", "cards"));
        for (const end = figure + cards; figure < end; ++figure) {
            const name = text(Module._lesson_figure_name(figure));
            const card = element("figure", "card");
            card.appendChild(picture(Module._lesson_print_figure(figure, WIDTH.card), WIDTH.card, name));
            card.appendChild(element("figcaption", "", name));
            grid.appendChild(card);
        }
        sheets.push(section);
    }
    return sheets;
}

function sheets(choice) {
    switch (choice) {
    case "tasks": return taskSheets();
    case "table": return tableSheets(false);
    case "filled": return tableSheets(true);
    case "cards": return cardSheets();
    default: return shownSheet();
    }
}

function removePrint() {
    const old = $("Print");
    if (old)
        old.remove();
    document.body.classList.remove("printing");
}

export function printSheets(choice) {
    removePrint();
    const print = element("div");
    print.id = "Print";
    for (const s of sheets(choice))
        print.appendChild(s);
    document.body.appendChild(print);
    document.body.classList.add("printing");
}

function closeChoice() {
    if ($("PrintChoice").close)
        $("PrintChoice").close();
    else
        $("PrintChoice").removeAttribute("open");
}

function setUp() {
    $("OpenPrint").addEventListener("click", function () {
        motion.stop();
        if ($("PrintChoice").showModal)
            $("PrintChoice").showModal();
        else
            $("PrintChoice").setAttribute("open", "");
    });
    // The table's two ways only where the table is chosen.
    $("PrintChoice").addEventListener("change", function () {
        $("PrintTableWays").hidden = $("PrintChoice").querySelector("input[name=print]:checked").value !== "table";
    });
    $("PrintChoice").addEventListener("close", function () { $("OpenPrint").focus(); });
    $("PrintCancel").addEventListener("click", closeChoice);
    $("PrintGo").addEventListener("click", function () {
        let choice = $("PrintChoice").querySelector("input[name=print]:checked").value;
        if (choice === "table" && $("PrintFilled").checked)
            choice = "filled";
        closeChoice();
        act(function () {
            printSheets(choice);
            window.print();
        });
    });
    // Paper hides the page, and with it what had the focus.
    window.addEventListener("afterprint", function () {
        if (!$("Print"))
            return;
        removePrint();
        if (document.activeElement === document.body)
            $("OpenPrint").focus();
    });
}

addPart({ setUp: setUp });
