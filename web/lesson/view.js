// The drawing box on the page: the core's pixels copied to the canvas at
// the device's resolution, the names of the vertices over it where the core
// put them, and the pointer and the keys on it, given to the core.
// Taps and grabs this close, in CSS pixels, reach what they aim at: a pen
// on a projector, a finger on a tablet.
const REACH = 22;
const ARROWS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

const form = document.getElementById("Form1");
const picture = document.getElementById("Picture1");
const label = document.getElementById("Label2");
// The names of the vertices, over the drawing box: the window itself is
// index.html's, made into this page when the site is put together.
const labelBox = document.createElement("div");
labelBox.id = "Labels";
labelBox.setAttribute("role", "list");
labelBox.setAttribute("aria-label", "頂点の名前");
form.appendChild(labelBox);
// Made at the first drawing: until then the canvas is transparent and the
// box's frame from the style sheet shows.
let context = null;
let deviceScale = 0;
let ratio = 1;
let dragging = false;
let dragFrame = 0;
// The frame's: what waits for the program, what plays, and the words.
let frame = null;

function text(pointer) { return Module.UTF8ToString(pointer); }

// The names ア, イ, … as text of the page, so that a screen reader can list
// them; red for the figure, black for the copy.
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

export function canvasPoint(event) {
    const box = picture.getBoundingClientRect();
    return {
        x: (event.clientX - box.left) * picture.width / box.width,
        y: (event.clientY - box.top) * picture.height / box.height,
    };
}

function endDrag() {
    if (!dragging)
        return;
    dragging = false;
    requestAnimationFrame(function () { frame.speak(); });
}

export const view = {
    // What changed since the last call, or all of it, onto the canvas.
    show: function (full) {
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
        if (label.textContent !== caption)
            label.textContent = caption;
        showLabels();
    },

    // The canvas, and the names over it, where quelmoraCanvas puts them.
    // Nothing while the page has no size (a hidden tab of a learning
    // platform).
    place: function () {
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
        view.show(full);
    },

    // `hooks`: { act, stop, speak, update } of the frame.
    setUp: function (hooks) {
        frame = hooks;
        picture.addEventListener("pointerdown", function (event) {
            if (event.button !== 0)
                return;
            // Held back with the pointer's default below, the focus is
            // given here: the arrow keys then go on from where the pointer
            // left off.
            picture.focus({ preventScroll: true });
            event.preventDefault();
            const at = canvasPoint(event);
            const reach = REACH * picture.width / picture.getBoundingClientRect().width;
            frame.act(function () {
                frame.stop();
                dragging = Module._lesson_press(at.x, at.y, reach) !== 0;
                frame.update();
            });
            if (dragging)
                picture.setPointerCapture(event.pointerId);
        });
        picture.addEventListener("pointermove", function (event) {
            if (!dragging)
                return;
            const at = canvasPoint(event);
            cancelAnimationFrame(dragFrame);
            // At most one redraw a frame, however fast the pointer reports.
            dragFrame = requestAnimationFrame(function () {
                Module._lesson_drag(at.x, at.y);
                view.show(false);
            });
        });
        picture.addEventListener("pointerup", endDrag);
        picture.addEventListener("pointercancel", endDrag);

        // With the box focused, the arrows move what the mode moves there (a
        // cursor on the grid; the centre or the axis once Space or Enter
        // has taken hold of it, else they turn as the presenter's keys do),
        // and Space or Enter takes it; Escape lets go.
        picture.addEventListener("keydown", function (event) {
            if (event.altKey || event.ctrlKey || event.metaKey)
                return;
            const arrow = ARROWS[event.key];
            if (arrow)
                frame.act(function () { frame.stop(); Module._lesson_arrow(arrow[0], arrow[1]); frame.update(); });
            else if (event.key === " " || event.key === "Enter")
                frame.act(function () { frame.stop(); Module._lesson_select(); frame.update(); });
            else if (event.key === "Escape")
                frame.act(function () {
                    if (Module._lesson_let_go())
                        frame.update();
                });
            else
                return;
            event.preventDefault();
        });
        // Leaving the box lets go of what the keys held, and says so.
        const focused = function (on) {
            frame.act(function () {
                Module._lesson_set_focused(on);
                view.show(false);
                frame.speak();
            });
        };
        // Focus that came with a tap or a click shows no keys' cursor: the
        // pupil is not using the keys, and the cursor would look like a pick.
        let byKeys = false;
        window.addEventListener("pointerdown", function () { byKeys = false; }, true);
        window.addEventListener("keydown", function () { byKeys = true; }, true);
        picture.addEventListener("focus", function () {
            if (byKeys)
                focused(1);
        });
        picture.addEventListener("blur", function () { focused(0); });
    },

    start: function () {
        const at = quelmoraCanvas.measure(form);
        ratio = at ? at.ratio : window.devicePixelRatio || 1;
        deviceScale = at ? at.device : 1;
        Module._lesson_load(deviceScale);
        // Whatever changes the page's size: the viewport, a hidden frame
        // shown, the pixel ratio of another screen.
        new ResizeObserver(function () { view.place(); }).observe(document.documentElement);
        window.addEventListener("resize", view.place);
        quelmoraCanvas.watchRatio(view.place);
    },
};
