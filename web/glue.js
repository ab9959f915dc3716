// The page's side of the window: it turns clicks into commands and copies
// what changed in the drawing box's pixels to the canvas. The style sheet
// places and scales the window; this puts the canvas on whole device pixels
// and has it drawn at the device's resolution. Appended to the compiled
// program, so it shares its Module.
(function () {
    "use strict";

    const form = document.getElementById("Form1");
    const picture = document.getElementById("Picture1");
    const label = document.getElementById("Label2");
    // Made at the first drawing: until then the canvas is transparent and
    // the box's frame from the style sheet shows.
    let context = null;
    // Device pixels per pixel of the window; 0 while the window has no size
    // (in a hidden frame, say), where nothing is drawn.
    let deviceScale = 0;
    let whole = true;
    let firstFrame = true;

    function show() {
        // What a screen reader says of it is speak()'s.
        const caption = Module.UTF8ToString(Module._quelmora_caption());
        if (label.textContent !== caption)
            label.textContent = caption;
        if (deviceScale === 0)
            return;
        const width = Module._quelmora_width();
        const height = Module._quelmora_height();
        if (picture.width !== width || picture.height !== height) {
            picture.width = width;
            picture.height = height;
            whole = true;
        }
        if (!context)
            context = picture.getContext("2d", { alpha: false });
        // Left, top, right, bottom of what changed since the last call.
        const at = Module._quelmora_take_changed() >> 2;
        let [left, top, right, bottom] = Module.HEAP32.subarray(at, at + 4);
        if (whole) {
            [left, top, right, bottom] = [0, 0, width, height];
            whole = false;
        }
        if (left < right && top < bottom) {
            // A view made now: the memory's buffer is replaced when it grows.
            const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, Module._quelmora_pixels(), width * height * 4);
            context.putImageData(new ImageData(pixels, width, height), 0, 0, left, top, right - left, bottom - top);
        }
        if (firstFrame) {
            firstFrame = false;
            // For the benchmark: the frame that shows the first picture.
            requestAnimationFrame(function () { performance.mark("quelmora-first-frame"); });
        }
    }

    // What a screen reader says, in the core's words: the label is read as
    // "回転の角度 6度" (its ° is dropped by speech synthesisers), the drawing
    // box with the picture in words, and what a command did is announced
    // once. The announcement is not atomic: a screen reader then reads each
    // one as it was written, not, late in a burst of clicks, the last one
    // many times. The visible label is left as show() wrote it.
    function speak() {
        const say = function (text) { return Module.UTF8ToString(text); };
        document.getElementById("Label2-angle").textContent = say(Module._quelmora_spoken_angle());
        document.getElementById("Picture1-description").textContent = say(Module._quelmora_description());
        const news = say(Module._quelmora_announcement());
        if (news)
            document.getElementById("Announcement").textContent = news;
    }

    // One canvas pixel to one device pixel, never stretched: drawn anew
    // when the window's size or the device's pixel ratio changes.
    function place() {
        const at = quelmoraCanvas.measure(form);
        if (!at)
            return;
        if (at.device !== deviceScale) {
            deviceScale = at.device;
            // The core keeps the scale within what it can draw at.
            Module._quelmora_set_scale(at.device);
        }
        quelmoraCanvas.fit(picture, at, Module._quelmora_width(), Module._quelmora_height());
        show();
    }

    // ---- A link to the window's state, "#v=2&f=2&a=90": the figure by
    // its number among the lesson page's figures (the window's are the
    // first five, 0 to 4; 0, the start figure, is left out) and the angle,
    // each key meaning what it means on the lesson page (see
    // drawing/lesson/lessonstate.h). Read here, not by the core, which would
    // carry the lesson's reader into the window. The window's own links of
    // the first version (the figure by its button, 3 to 7) open as they
    // did; of the lesson page's, the window shows what it can and says
    // beside it what it cannot, with the way to open it there. Read once at
    // start; the address bar follows, as often as Safari lets it, and at
    // once when the page goes.
    const FOLLOW_MS = 300;
    const LONGEST = 1000;
    // The lesson page's other modes, as the window says it cannot show them.
    const MODES = new Map([["point", ""], ["line", "線対称"], ["construction", "作図"],
                           ["findcentre", "中心をさがそう"], ["myfigure", "自分の図形"]]);
    let figure = 0;
    let followTimer = 0;
    let followedAt = -Infinity;
    // A lesson page's link the window shows only in part: left in the
    // address bar, and handed on to the lesson page, until the window is
    // changed.
    let lessonLink = "";
    // A change still waiting when the page goes is written at once, and
    // kept here for this tab, for a reload this soon.
    const RELOAD_KEY = "quelmora-reload";
    const RELOAD_MS = 10000;

    // A whole number as the pages write it: not "+6", "06", "-0" or "6.0".
    function number(text, least, most) {
        const n = /^-?[0-9]{1,6}$/.test(text) ? Number(text) : NaN;
        return String(n) === text && n >= least && n <= most ? n : null;
    }

    // { figure (0 to 4), angle, elsewhere (what only the lesson page shows,
    // in a sentence) }, or null for what is no link. The lesson page's
    // other keys are left for it to read.
    function linkView(text) {
        const fields = new Map();
        for (const field of text.split("&")) {
            const pair = /^([a-z]{1,2})=([0-9a-z,;.-]*)$/.exec(field);
            if (!pair || fields.has(pair[1]))
                return null;
            fields.set(pair[1], pair[2]);
        }
        const has = function (key) { return fields.has(key); };
        const version = number(fields.get("v"), 1, 2);
        const angle = has("a") ? number(fields.get("a"), -32766, 996) : 0;
        if (version === null || angle === null || angle % 6 !== 0)
            return null;
        // The window's own of the first version: v, and f by its button, and a.
        const button = has("f") ? number(fields.get("f"), 3, 7) : 3;
        if (version === 1 && button !== null && fields.size === 1 + has("f") + has("a"))
            return { figure: button - 3, angle: angle, elsewhere: "" };
        const mode = MODES.get(has("m") ? fields.get("m") : "point");
        const shown = has("f") ? number(fields.get("f"), 0, 99) : 0;
        if (mode === undefined || shown === null || (mode && has("a")))
            return null;
        const options = fields.get("o") || "";
        // What 線対称 and the others show is theirs: the mode says it.
        const missing = [mode, shown >= 5 && "このリンクの図形"].concat(mode ? [] : [
            options.includes("c") && "対応する点", options.includes("d") && "写しの点線",
            has("c") && fields.get("c") !== "0,0" && "動かした中心"]);
        const said = missing.filter(Boolean).join("、");
        return shown < 5 ? { figure: shown, angle: angle, elsewhere: said && "この画面では、" + said + "は表示できません。" }
                         : { figure: 0, angle: 0, elsewhere: "この画面では、" + said + "は表示できません。" };
    }

    // Reloaded straight after a change: the change, though the browser may
    // have reloaded the address before it (it takes the address to reload
    // before the page has gone, or has heard of the last change).
    function reloaded() {
        let kept = null;
        try {
            kept = JSON.parse(sessionStorage.getItem(RELOAD_KEY));
            sessionStorage.removeItem(RELOAD_KEY);
        } catch (e) {
            return;
        }
        const how = performance.getEntriesByType("navigation")[0];
        if (Array.isArray(kept) && kept[0] === location.href.split("#")[0] && Date.now() - kept[2] < RELOAD_MS
            && how && how.type === "reload")
            history.replaceState(history.state, "", kept[1]);
    }

    function openLink() {
        reloaded();
        const hash = location.hash.slice(1);
        if (!hash)
            return;
        let text = hash;
        try {
            // A platform that passed the link on may have escaped , ; and =.
            text = decodeURIComponent(hash);
        } catch (e) {
            text = hash;
        }
        const view = text.length <= LONGEST ? linkView(text) : null;
        if (!view || !Module._quelmora_show(view.figure + 3, view.angle)) {
            // The window stays as it is: said, not shown.
            document.getElementById("Announcement").textContent = "リンクを読み取れませんでした。はじめの画面です。";
            return;
        }
        figure = view.figure;
        if (!view.elsewhere)
            return;
        lessonLink = "#" + hash;
        document.getElementById("LinkElsewhere-words").textContent = view.elsewhere;
        document.getElementById("LinkElsewhere-open").href = "lesson.html" + lessonLink;
        document.getElementById("LinkElsewhere").hidden = false;
    }

    // "#v=2&f=2&a=90"; the start's is "".
    function windowFragment() {
        const angle = parseInt(Module.UTF8ToString(Module._quelmora_caption()), 10) || 0;
        return lessonLink || (figure || angle ? "#v=2" : "") + (figure ? "&f=" + figure : "") + (angle ? "&a=" + angle : "");
    }

    // 授業のページへ takes the figure and the angle along, at once.
    function handOn() {
        document.getElementById("Lesson").href = "lesson.html" + windowFragment();
    }

    function writeLink() {
        clearTimeout(followTimer);
        followTimer = 0;
        followedAt = performance.now();
        if (lessonLink)
            return;
        const target = location.href.split("#")[0] + windowFragment();
        if (location.href === target)
            return;
        try {
            history.replaceState(history.state, "", target);
        } catch (e) {
            // Too many changes at once: the next one writes it.
        }
    }

    // At once, or, after a change just written, once the changes pause.
    function followLink() {
        if (followTimer)
            return;
        const wait = followedAt + FOLLOW_MS - performance.now();
        if (wait <= 0)
            writeLink();
        else
            followTimer = setTimeout(writeLink, wait);
    }

    // The address too, whether or not a change waited: a browser may reload
    // the address from before the last change it was told of.
    function writeWaiting() {
        if (followTimer)
            writeLink();
        try {
            sessionStorage.setItem(RELOAD_KEY, JSON.stringify([location.href.split("#")[0], location.href, Date.now()]));
        } catch (e) {
            // No storage: the address bar alone.
        }
    }

    function click(n) {
        Module._quelmora_click(n);
        if (n >= 3)
            figure = n - 3;
        if (lessonLink) {
            lessonLink = "";
            document.getElementById("LinkElsewhere").hidden = true;
        }
        show();
        speak();
        handOn();
        followLink();
    }

    function start() {
        // The handlers first: whatever happens next, the buttons work.
        const early = window.quelmoraEarlyClicks ? window.quelmoraEarlyClicks() : [];
        for (let n = 1; n <= 7; ++n)
            document.getElementById("Command" + n).addEventListener("click", function () { click(n); });
        // The window gets a size when a hidden frame is shown; it moves on a
        // whole device pixel when the viewport changes.
        new ResizeObserver(place).observe(form);
        // A change still waiting, written before a navigation starts (Safari
        // drops one under way when the address changes), at the latest as
        // the page is hidden.
        for (const type of ["beforeunload", "pagehide"])
            window.addEventListener(type, writeWaiting);
        document.addEventListener("visibilitychange", function () {
            if (document.visibilityState === "hidden")
                writeWaiting();
        });
        window.addEventListener("resize", place);
        picture.addEventListener("contextrestored", function () {
            whole = true;
            show();
        });
        quelmoraCanvas.watchRatio(place);
        // Drawn at its scale once the window has a size.
        const at = quelmoraCanvas.measure(form);
        Module._quelmora_load(at ? at.device : 1);
        deviceScale = at ? at.device : 0;
        openLink();
        place();
        speak();
        handOn();
        writeLink();
        for (const id of early) {
            const command = /^Command([1-7])$/.exec(id);
            if (command)
                click(Number(command[1]));
        }
        picture.focus({ preventScroll: true });
    }

    if (Module.calledRun)
        start();
    else
        Module.onRuntimeInitialized = start;
})();
