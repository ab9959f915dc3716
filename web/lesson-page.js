// The lesson page's side: it wires the window's buttons and the panel's
// controls to the core, copies the drawing box's changed pixels to the
// canvas and puts the names of the vertices where the core says. Appended
// to the compiled program, so it shares its Module.
(function () {
    "use strict";

    const PLAY_STEP_MS = 100;
    const FOLD_STEP_MS = 50;
    // Taps this close to a grid dot, in CSS pixels, draw to it.
    const TAP_REACH = 22;
    const TABLE_KEY = "quelmora.lesson.table";
    const MODES = ["point", "line", "construction"];
    const LABEL_NAMES = { point: "回転の角度", line: "軸の角度", construction: "問題" };

    const $ = function (id) { return document.getElementById(id); };
    const form = $("Form1");
    const picture = $("Picture1");
    // The names of the vertices, over the drawing box: the window itself is
    // index.html's, made into this page when the site is put together.
    const labelBox = document.createElement("div");
    labelBox.id = "Labels";
    labelBox.setAttribute("role", "list");
    labelBox.setAttribute("aria-label", "頂点の名前");
    form.appendChild(labelBox);
    // Made at the first drawing: until then the canvas is transparent and
    // the box's frame from the style sheet shows.
    let context = null;

    let ready = false;
    // What was asked before the program ran, done in order once it runs.
    const waiting = [];
    let deviceScale = 0;
    let ratio = 1;
    let mode = "point";
    let playTimer = 0;
    let foldTimer = 0;
    let dragging = null;

    function text(pointer) { return Module.UTF8ToString(pointer); }

    // The core's words on the page, with the readings of the kanji a pupil
    // has not learnt yet by grade 6.
    const READINGS = { "称": "しょう", "軸": "じく" };
    function write(element, words) {
        element.textContent = "";
        for (const part of words.split(/([称軸])/)) {
            if (!READINGS[part]) {
                element.appendChild(document.createTextNode(part));
                continue;
            }
            const ruby = document.createElement("ruby");
            const reading = document.createElement("rt");
            ruby.textContent = part;
            reading.textContent = READINGS[part];
            // Seen, not said: a screen reader says the kanji itself.
            reading.setAttribute("aria-hidden", "true");
            ruby.appendChild(reading);
            element.appendChild(ruby);
        }
    }

    function act(action) {
        if (ready)
            action();
        else
            waiting.push(action);
    }

    // ---- The canvas -------------------------------------------------------

    // The canvas, and the names over it, where quelmoraCanvas puts them.
    // Nothing while the page has no size (a hidden tab of a learning
    // platform).
    function place() {
        const at = quelmoraCanvas.measure(form);
        if (!at)
            return;
        ratio = at.ratio;
        let full = false;
        if (at.device !== deviceScale) {
            deviceScale = at.device;
            Module._lesson_set_scale(at.device);
            full = true;
        }
        for (const element of [picture, labelBox])
            quelmoraCanvas.fit(element, at, Module._lesson_width(), Module._lesson_height());
        show(full);
    }

    function show(full) {
        const width = Module._lesson_width();
        const height = Module._lesson_height();
        const changed = Module._lesson_changed() >> 2;
        const area = Array.from(Module.HEAP32.subarray(changed, changed + 4));
        if (width > 0 && height > 0) {
            if (picture.width !== width || picture.height !== height) {
                picture.width = width;
                picture.height = height;
                full = true;
            }
            // Not destructured: Emscripten's minifier loses such names.
            const rect = full ? [0, 0, width, height] : area;
            const left = rect[0], top = rect[1], right = rect[2], bottom = rect[3];
            if (!context)
                context = picture.getContext("2d", { alpha: false });
            if (left < right && top < bottom) {
                // A view made now: the memory's buffer is replaced when it grows.
                const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, Module._lesson_pixels(), width * height * 4);
                context.putImageData(new ImageData(pixels, width, height), 0, 0,
                                     left, top, right - left, bottom - top);
            }
        }
        const caption = text(Module._lesson_caption());
        if ($("Label2").textContent !== caption)
            $("Label2").textContent = caption;
        showLabels();
    }

    // The names ア, イ, … as text of the page, so that a screen reader can
    // list them; red for the figure, black for the copy.
    function showLabels() {
        const count = Module._lesson_label_count();
        // A letter fits in the disc the core kept free of lines for it.
        labelBox.style.fontSize = Module._lesson_label_radius() * 1.5 / ratio + "px";
        while (labelBox.children.length > count)
            labelBox.lastChild.remove();
        for (let i = 0; i < count; ++i) {
            let name = labelBox.children[i];
            if (!name) {
                name = document.createElement("span");
                name.setAttribute("role", "listitem");
                labelBox.appendChild(name);
            }
            const letter = text(Module._lesson_label_text(i));
            const copy = Module._lesson_label_black(i) !== 0;
            name.className = copy ? "copy" : "figure";
            name.textContent = letter;
            name.setAttribute("aria-label", (copy ? "写しの頂点 " : "元の図形の頂点 ") + letter);
            name.style.left = Module._lesson_label_x(i) / ratio + "px";
            name.style.top = Module._lesson_label_y(i) / ratio + "px";
        }
    }

    // What a screen reader says: the label's value with 度, the picture in
    // words, and what the last action did, once.
    function speak() {
        $("Label2-name").textContent = LABEL_NAMES[mode];
        $("Label2-angle").textContent = text(Module._lesson_spoken_angle());
        $("Picture1-description").textContent = text(Module._lesson_description());
        const news = text(Module._lesson_announcement());
        if (news)
            $("Announcement").textContent = news;
    }

    // The last check's sentence, as long as the core still holds it.
    function showResult() {
        const sentence = text(Module._lesson_check_sentence());
        if ($("CheckResult").dataset.sentence === sentence)
            return;
        $("CheckResult").dataset.sentence = sentence;
        write($("CheckResult"), sentence);
    }

    function update() {
        show(false);
        speak();
        showResult();
        $("Fold").setAttribute("aria-pressed", String(Module._lesson_folded() === 1));
    }

    // ---- Playing: the half turn and the fold ------------------------------

    function stopPlaying() {
        clearInterval(playTimer);
        clearInterval(foldTimer);
        playTimer = foldTimer = 0;
        $("HalfTurn").setAttribute("aria-pressed", "false");
    }

    function play(toggle, step, every, button) {
        stopPlaying();
        if (!toggle()) {
            update();
            return 0;
        }
        if (button)
            button.setAttribute("aria-pressed", "true");
        show(false);
        return setInterval(function () {
            const going = step();
            show(false);
            if (!going) {
                stopPlaying();
                speak();
            }
        }, every);
    }

    // ---- The controls -------------------------------------------------------

    // A button's action, also when clicked before the program runs; any
    // button stops what is playing, as the window's buttons do.
    function onClick(id, action) {
        $(id).addEventListener("click", function () {
            act(function () {
                stopPlaying();
                action();
                update();
                showPanel();
            });
        });
    }

    function pressed(id) { return $(id).getAttribute("aria-pressed") === "true"; }
    function toggle(id) {
        const on = !pressed(id);
        $(id).setAttribute("aria-pressed", String(on));
        return on ? 1 : 0;
    }

    for (let n = 1; n <= 7; ++n)
        onClick("Command" + n, function () { Module._lesson_click(n); });

    onClick("Correspondence", function () { Module._lesson_set_correspondence(toggle("Correspondence")); });
    onClick("Dashed", function () { Module._lesson_set_dashed(toggle("Dashed")); });
    onClick("ResetCentre", function () { Module._lesson_reset_centre(); });
    onClick("AxisLeft", function () { Module._lesson_turn_axis(1); });
    onClick("AxisRight", function () { Module._lesson_turn_axis(-1); });
    onClick("Undo", function () { Module._lesson_undo(); });
    onClick("Clear", function () { Module._lesson_clear(); });
    onClick("PreviousTask", function () { chooseTask(-1); });
    onClick("NextTask", function () { chooseTask(1); });
    onClick("Check", function () { Module._lesson_check(); });

    // Pressed again while playing, 「180°回す」 stops where it is.
    $("HalfTurn").addEventListener("click", function () {
        act(function () {
            const wasPlaying = playTimer !== 0;
            stopPlaying();
            if (wasPlaying) {
                Module._lesson_toggle_half_turn();
                update();
                return;
            }
            playTimer = play(Module._lesson_toggle_half_turn, Module._lesson_play_step, PLAY_STEP_MS, $("HalfTurn"));
        });
    });

    $("Fold").addEventListener("click", function () {
        act(function () {
            foldTimer = play(Module._lesson_toggle_fold, Module._lesson_fold_step, FOLD_STEP_MS, null);
            $("Fold").setAttribute("aria-pressed", String(Module._lesson_folded() === 1));
        });
    });

    function goToTask(index) {
        Module._lesson_set_task(index);
    }

    function chooseTask(by) {
        const count = Module._lesson_task_count();
        goToTask((Module._lesson_task() + by + count) % count);
    }

    $("Figure").addEventListener("change", function () {
        const chosen = Number($("Figure").value);
        act(function () {
            stopPlaying();
            Module._lesson_choose_figure(chosen);
            update();
        });
    });

    for (const radio of document.querySelectorAll("input[name=mode]")) {
        radio.addEventListener("change", function () {
            const chosen = radio.value;
            act(function () {
                stopPlaying();
                mode = chosen;
                Module._lesson_set_mode(MODES.indexOf(mode));
                update();
                showPanel();
            });
        });
    }

    // What the window's buttons do in each mode, said by their names: in
    // 線対称 the turns turn the axis; in 作図 none acts, and each says so.
    const WINDOW_NAMES = {};
    for (let n = 1; n <= 7; ++n)
        WINDOW_NAMES["Command" + n] = $("Command" + n).getAttribute("aria-label");
    const LINE_NAMES = { Command1: "軸を左に1.5度回す", Command2: "軸を右に1.5度回す" };
    const idle = document.createElement("span");
    idle.id = "WindowIdle";
    idle.hidden = true;
    idle.textContent = "作図では使いません";
    form.appendChild(idle);

    function windowButtons() {
        for (const id of Object.keys(WINDOW_NAMES)) {
            const button = $(id);
            button.setAttribute("aria-label", (mode === "line" && LINE_NAMES[id]) || WINDOW_NAMES[id]);
            if (mode === "construction") {
                button.setAttribute("aria-disabled", "true");
                button.setAttribute("aria-describedby", idle.id);
            } else {
                button.removeAttribute("aria-disabled");
                button.removeAttribute("aria-describedby");
            }
        }
    }

    // Only the controls of the mode shown; the panel follows the core.
    function showPanel() {
        document.body.dataset.mode = mode;
        windowButtons();
        for (const part of document.querySelectorAll("#Panel .for-point, #Panel .for-line, #Panel .for-construction"))
            part.hidden = !part.classList.contains("for-" + mode);
        if (!ready)
            return;
        $("Figure").value = String(Module._lesson_figure());
        if (mode === "construction") {
            const task = Module._lesson_task();
            write($("TaskTitle"), "問題 " + (task + 1) + " / " + Module._lesson_task_count() + "　" +
                text(Module._lesson_task_title(task)));
            write($("TaskInstruction"), text(Module._lesson_task_instruction(task)));
        }
    }

    // ---- The drawing box: the centre, the axis, the grid --------------------

    function canvasPoint(event) {
        const box = picture.getBoundingClientRect();
        return {
            x: (event.clientX - box.left) * picture.width / box.width,
            y: (event.clientY - box.top) * picture.height / box.height,
        };
    }

    picture.addEventListener("pointerdown", function (event) {
        if (!ready || event.button !== 0)
            return;
        stopPlaying();
        // Held back with the pointer's default below, the focus is given
        // here: the arrow keys then go on from where the pointer left off.
        picture.focus({ preventScroll: true });
        const at = canvasPoint(event);
        if (mode === "construction") {
            Module._lesson_tap(at.x, at.y, TAP_REACH * picture.width / picture.getBoundingClientRect().width);
            update();
            event.preventDefault();
            return;
        }
        if (mode === "line" && Module._lesson_hits_axis_handle(at.x, at.y))
            dragging = Module._lesson_drag_axis;
        else if (Module._lesson_hits_centre(at.x, at.y))
            dragging = Module._lesson_drag_centre;
        else
            return;
        picture.setPointerCapture(event.pointerId);
        event.preventDefault();
    });

    let dragFrame = 0;
    picture.addEventListener("pointermove", function (event) {
        if (!dragging)
            return;
        const at = canvasPoint(event);
        const drag = dragging;
        cancelAnimationFrame(dragFrame);
        // At most one redraw a frame, however fast the pointer reports.
        dragFrame = requestAnimationFrame(function () {
            drag(at.x, at.y);
            show(false);
        });
    });

    function endDrag() {
        if (!dragging)
            return;
        dragging = null;
        requestAnimationFrame(function () { speak(); });
    }
    picture.addEventListener("pointerup", endDrag);
    picture.addEventListener("pointercancel", endDrag);

    const ARROWS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

    // With the box focused, the arrows move the centre (or the cursor on the
    // grid, placed with Space).
    picture.addEventListener("keydown", function (event) {
        if (!ready || event.altKey || event.ctrlKey || event.metaKey)
            return;
        const arrow = ARROWS[event.key];
        if (arrow) {
            stopPlaying();
            if (mode === "construction")
                Module._lesson_cursor_move(arrow[0], arrow[1]);
            else
                Module._lesson_move_centre(arrow[0], arrow[1]);
        } else if (mode === "construction" && (event.key === " " || event.key === "Enter")) {
            Module._lesson_cursor_place();
        } else {
            return;
        }
        event.preventDefault();
        event.stopPropagation();
        update();
    });
    picture.addEventListener("focus", function () {
        if (ready && mode === "construction") {
            Module._lesson_set_cursor_shown(1);
            show(false);
        }
    });
    picture.addEventListener("blur", function () {
        if (ready) {
            Module._lesson_set_cursor_shown(0);
            show(false);
        }
    });

    // A presenter's remote sends PageDown and PageUp (some send the arrows).
    // They act whatever was clicked last: taken before a focused control
    // sees them, so that a chooser or a mode switch picked with the mouse
    // does not move instead. A pupil typing, in a list that is open, or
    // moving through the modes or the chooser with the keyboard keeps them.
    const PRESENTER = { PageDown: 1, ArrowRight: 1, PageUp: -1, ArrowLeft: -1 };
    const FIGURE_KEYS = { "1": "Command3", "2": "Command4", "3": "Command5", "4": "Command6", "5": "Command7" };

    // Whether the focus came with the keyboard: the modes and the chooser
    // then keep their arrows. Not :focus-visible, which any key turns on.
    let lastInput = "pointer";
    let keyboardFocus = false;
    window.addEventListener("pointerdown", function () { lastInput = "pointer"; }, true);
    window.addEventListener("keydown", function () { lastInput = "key"; }, true);
    window.addEventListener("focusin", function () { keyboardFocus = lastInput === "key"; }, true);

    function keepsKey(target, key) {
        if (target.isContentEditable || target instanceof HTMLTextAreaElement)
            return true;
        if (target instanceof HTMLInputElement && target.type !== "radio")
            return true;
        if (!key.startsWith("Arrow"))
            return false;
        // The box's arrows move the centre or the cursor.
        if (target === picture)
            return true;
        const list = target instanceof HTMLSelectElement || (target instanceof HTMLInputElement && target.type === "radio");
        return list && keyboardFocus;
    }

    function presenterKey(event) {
        if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey || document.querySelector("dialog[open]"))
            return;
        const key = event.key;
        const step = PRESENTER[key];
        const digit = /^[1-9]$/.test(key) ? Number(key) : 0;
        if (!step && !digit && key !== "Home")
            return;
        if (keepsKey(event.target, key))
            return;
        if (mode === "construction") {
            // The tasks take the remote's steps, Home the first task and a
            // digit the task of that number.
            const count = ready ? Module._lesson_task_count() : 0;
            if (digit > count)
                return;
            act(function () {
                stopPlaying();
                if (step)
                    chooseTask(step);
                else
                    goToTask(digit ? digit - 1 : 0);
                update();
                showPanel();
            });
        } else if (key === "Home") {
            act(function () {
                stopPlaying();
                Module._lesson_home();
                update();
            });
        } else if (step) {
            $(step > 0 ? "Command1" : "Command2").click();
        } else if (FIGURE_KEYS[key]) {
            $(FIGURE_KEYS[key]).click();
        } else {
            return;
        }
        event.preventDefault();
    }
    window.addEventListener("keydown", presenterKey, true);

    // ---- The table 「しらべよう」 --------------------------------------------

    const CYCLE = ["", "○", "×"];
    const AXES = ["", "0", "1", "2", "3", "4", "5", "6", "7", "8"];

    // What a pupil entered, by figure name; anything else found under the
    // key is left out, never an error.
    function loadTable() {
        let kept = null;
        try {
            kept = JSON.parse(window.localStorage.getItem(TABLE_KEY));
        } catch (e) {
            return {};
        }
        const answers = {};
        if (!kept || kept.version !== 1 || typeof kept.answers !== "object" || kept.answers === null)
            return answers;
        for (const name of Object.keys(kept.answers)) {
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

    function saveTable() {
        const answers = {};
        for (const row of $("TableRows").rows) {
            answers[row.dataset.name] = {
                line: row.querySelector(".line").dataset.value,
                axes: row.querySelector(".axes").value,
                point: row.querySelector(".point").dataset.value,
            };
        }
        try {
            window.localStorage.setItem(TABLE_KEY, JSON.stringify({ version: 1, answers: answers }));
        } catch (e) {
            // No storage (a private window): the table lasts as long as the page.
        }
    }

    function thumbnail(figure) {
        const ns = "http://www.w3.org/2000/svg";
        const svg = document.createElementNS(ns, "svg");
        svg.setAttribute("viewBox", "-40 -40 80 80");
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
        outline.setAttribute("stroke-width", "3");
        svg.appendChild(outline);
        return svg;
    }

    function setCycle(button, value) {
        button.dataset.value = value;
        button.textContent = value || "？";
        button.setAttribute("aria-label", button.dataset.column + " " + (value === "○" ? "まる" : value === "×" ? "ばつ" : "未記入"));
    }

    function buildTable() {
        const kept = loadTable();
        const body = $("TableRows");
        for (let i = 0; i < Module._lesson_figure_count(); ++i) {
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
                    control.addEventListener("change", function () { clearMarks(); saveTable(); });
                } else {
                    control = document.createElement("button");
                    control.type = "button";
                    control.dataset.column = name + " " + (column === "line" ? "線対称" : "点対称");
                    setCycle(control, answer[column]);
                    control.addEventListener("click", function () {
                        setCycle(control, CYCLE[(CYCLE.indexOf(control.dataset.value) + 1) % CYCLE.length]);
                        clearMarks();
                        saveTable();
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
            axes: String(Module._lesson_answer_axes(figure)),
            point: Module._lesson_answer_point(figure) ? "○" : "×",
        };
    }

    function clearMarks() {
        for (const extra of $("Table").querySelectorAll(".mark, .answer"))
            extra.remove();
        $("TableResult").textContent = "";
    }

    function note(cell, className, words) {
        const span = document.createElement("span");
        span.className = className;
        span.textContent = words;
        cell.appendChild(span);
    }

    // A mark of 答え合わせ: its sign seen, its word seen and said.
    const MARKS = { right: ["★", "せいかい"], wrong: ["！", "ちがう"], empty: ["", "まだ"] };
    function mark(cell, kind) {
        const badge = document.createElement("span");
        badge.className = "mark " + kind;
        ["sign", "word"].forEach(function (part, n) {
            if (!MARKS[kind][n])
                return;
            const span = document.createElement("span");
            span.className = part;
            span.textContent = MARKS[kind][n];
            if (part === "sign")
                span.setAttribute("aria-hidden", "true");
            badge.appendChild(span);
        });
        cell.appendChild(badge);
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
                note(row.cells[n + 1], "answer", "答え " + answer[column]);
            });
        }
    }

    $("OpenTable").addEventListener("click", function () {
        act(function () {
            stopPlaying();
            if (!$("TableRows").rows.length)
                buildTable();
            if ($("Table").showModal)
                $("Table").showModal();
            else
                $("Table").setAttribute("open", "");
        });
    });
    $("CloseTable").addEventListener("click", function () {
        if ($("Table").close)
            $("Table").close();
        else
            $("Table").removeAttribute("open");
        $("OpenTable").focus();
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
        if ($("ClearAsk").showModal)
            $("ClearAsk").showModal();
        else
            $("ClearAsk").setAttribute("open", "");
        $("KeepTable").focus();
    });
    function closeAsk() {
        if ($("ClearAsk").close)
            $("ClearAsk").close();
        else
            $("ClearAsk").removeAttribute("open");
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

    // ---- Start ------------------------------------------------------------

    function fillChooser() {
        const chooser = $("Figure");
        for (let i = 0; i < Module._lesson_figure_count(); ++i) {
            const option = document.createElement("option");
            option.value = String(i);
            option.textContent = text(Module._lesson_figure_name(i));
            chooser.appendChild(option);
        }
    }

    function start() {
        const at = quelmoraCanvas.measure(form);
        ratio = at ? at.ratio : window.devicePixelRatio || 1;
        deviceScale = at ? at.device : 1;
        Module._lesson_load(deviceScale);
        fillChooser();
        ready = true;
        place();
        speak();
        showPanel();
        requestAnimationFrame(function () { performance.mark("quelmora-first-frame"); });
        while (waiting.length)
            waiting.shift()();
        // Whatever changes the page's size: the viewport, a hidden frame
        // shown, the pixel ratio of another screen.
        new ResizeObserver(function () { place(); }).observe(document.documentElement);
        window.addEventListener("resize", place);
        quelmoraCanvas.watchRatio(place);
    }

    showPanel();
    // Clicks made before this script ran, kept by early.js: through the
    // handlers now, so that they wait for the program with the rest.
    for (const id of window.quelmoraEarlyClicks ? window.quelmoraEarlyClicks() : []) {
        const button = $(id);
        if (button)
            button.click();
    }
    if (Module.calledRun)
        start();
    else
        Module.onRuntimeInitialized = start;
})();
