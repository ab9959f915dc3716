// The page's side of the window: it places the window in the viewport,
// turns clicks into commands and copies the drawing box's pixels to the
// canvas. Appended to the compiled program, so it shares its Module.
(function () {
    "use strict";

    const WIDTH = 414;
    const HEIGHT = 440;
    const PICTURE_LEFT = 8;
    const PICTURE_TOP = 72;

    const form = document.getElementById("Form1");
    const picture = document.getElementById("Picture1");
    const label = document.getElementById("Label2");
    const context = picture.getContext("2d", { alpha: false });
    let deviceScale = 0;

    // The largest scale at which the window fits, centred, its corner on a
    // whole device pixel.
    function layout() {
        const ratio = window.devicePixelRatio || 1;
        const viewport = document.documentElement;
        const scale = Math.min(viewport.clientWidth / WIDTH, viewport.clientHeight / HEIGHT);
        return {
            ratio: ratio,
            scale: scale,
            device: scale * ratio,
            left: Math.round((viewport.clientWidth - WIDTH * scale) / 2 * ratio) / ratio,
            top: Math.round((viewport.clientHeight - HEIGHT * scale) / 2 * ratio) / ratio,
        };
    }

    function show() {
        const width = Module._quelmora_width();
        const height = Module._quelmora_height();
        if (picture.width !== width || picture.height !== height) {
            picture.width = width;
            picture.height = height;
        }
        // A view made now: the memory's buffer is replaced when it grows.
        const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, Module._quelmora_pixels(), width * height * 4);
        context.putImageData(new ImageData(pixels, width, height), 0, 0);
        // What a screen reader says of it is speak()'s.
        const caption = Module.UTF8ToString(Module._quelmora_caption());
        if (label.textContent !== caption)
            label.textContent = caption;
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

    // Browsers lay out in 1/64 of a CSS pixel: rounded down, a size such as
    // 389 device pixels at a ratio of 1.5 would leave the last row of the
    // canvas half shown, so it is rounded up.
    function cssPixels(devicePixels, ratio) {
        return Math.ceil(devicePixels / ratio * 64) / 64;
    }

    // The canvas is drawn anew at the device's resolution, one canvas pixel
    // to one device pixel: never stretched.
    function place() {
        const at = layout();
        form.style.setProperty("--s", String(at.scale));
        form.style.left = at.left + "px";
        form.style.top = at.top + "px";
        if (at.device !== deviceScale) {
            deviceScale = at.device;
            Module._quelmora_set_scale(at.device);
        }
        picture.style.left = Math.round(PICTURE_LEFT * at.device) / at.ratio + "px";
        picture.style.top = Math.round(PICTURE_TOP * at.device) / at.ratio + "px";
        picture.style.width = cssPixels(Module._quelmora_width(), at.ratio) + "px";
        picture.style.height = cssPixels(Module._quelmora_height(), at.ratio) + "px";
        show();
    }

    // Browser zoom and moving to another screen change the pixel ratio.
    function watchRatio() {
        const query = window.matchMedia("(resolution: " + window.devicePixelRatio + "dppx)");
        query.addEventListener("change", function () {
            place();
            watchRatio();
        }, { once: true });
    }

    function start() {
        const at = layout();
        deviceScale = at.device;
        Module._quelmora_load(at.device);
        place();
        speak();
        // For the benchmark: the frame that shows the first picture.
        requestAnimationFrame(function () { performance.mark("quelmora-first-frame"); });
        for (let n = 1; n <= 7; ++n) {
            document.getElementById("Command" + n).addEventListener("click", function () {
                Module._quelmora_click(n);
                show();
                speak();
            });
        }
        window.addEventListener("resize", place);
        watchRatio();
        picture.focus({ preventScroll: true });
    }

    if (Module.calledRun)
        start();
    else
        Module.onRuntimeInitialized = start;
})();
