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

    // ---- A link to the window's state: "#v=1&f=5&a=90", the figure by
    // its button (3, the start figure, is left out) and the angle. Read
    // once at start; the address bar follows, as often as Safari lets it.
    const LINK = /^v=1(?:&f=([4-7]))?(?:&a=(-?[1-9][0-9]{0,4}))?$/;
    const FOLLOW_MS = 300;
    let figureButton = 3;
    let followTimer = 0;
    let followedAt = -Infinity;

    function openLink() {
        const hash = location.hash.slice(1);
        if (!hash)
            return;
        const link = LINK.exec(hash);
        const button = link && link[1] ? Number(link[1]) : 3;
        if (link && Module._quelmora_show(button, link[2] ? Number(link[2]) : 0)) {
            figureButton = button;
            return;
        }
        // The window stays as it is: said, not shown.
        document.getElementById("Announcement").textContent = "リンクを読み取れませんでした。はじめの画面です。";
    }

    function writeLink() {
        followTimer = 0;
        followedAt = performance.now();
        const angle = parseInt(Module.UTF8ToString(Module._quelmora_caption()), 10) || 0;
        const state = "v=1" + (figureButton !== 3 ? "&f=" + figureButton : "") + (angle ? "&a=" + angle : "");
        const bare = location.href.split("#")[0];
        const target = state === "v=1" ? bare : bare + "#" + state;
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

    function click(n) {
        Module._quelmora_click(n);
        if (n >= 3)
            figureButton = n;
        show();
        speak();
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
        // Safari drops a navigation under way when the address changes.
        window.addEventListener("pagehide", function () { clearTimeout(followTimer); });
        window.addEventListener("beforeunload", function () { clearTimeout(followTimer); });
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
