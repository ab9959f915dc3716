// Before either page's script: where the drawing box's canvas goes. It is
// drawn at the device's resolution, one canvas pixel to one device pixel,
// its corner on a whole device pixel, never stretched.
const quelmoraCanvas = {
    // The window as it is laid out now: CSS pixels per pixel of the window,
    // the device's pixel ratio, their product, and the canvas's corner
    // relative to the window. null while the window has no size (in a
    // hidden frame, say), where nothing is drawn.
    measure: function (form) {
        const ratio = window.devicePixelRatio || 1;
        const box = form.getBoundingClientRect();
        const scale = box.width / 414;
        if (!(scale > 0))
            return null;
        return {
            ratio: ratio,
            scale: scale,
            device: scale * ratio,
            left: Math.round((box.left + 8 * scale) * ratio) / ratio - box.left,
            top: Math.round((box.top + 72 * scale) * ratio) / ratio - box.top,
        };
    },

    // Puts an element over the canvas's device pixels, `width` by `height`.
    // Browsers lay out in 1/64 of a CSS pixel: rounded down, a size such as
    // 389 device pixels at a ratio of 1.5 would leave the last row of the
    // canvas half shown, so it is rounded up.
    fit: function (element, at, width, height) {
        element.style.left = at.left + "px";
        element.style.top = at.top + "px";
        element.style.width = Math.ceil(width / at.ratio * 64) / 64 + "px";
        element.style.height = Math.ceil(height / at.ratio * 64) / 64 + "px";
    },

    // Browser zoom and moving to another screen change the pixel ratio.
    watchRatio: function (changed) {
        const query = window.matchMedia("(resolution: " + window.devicePixelRatio + "dppx)");
        query.addEventListener("change", function () {
            changed();
            quelmoraCanvas.watchRatio(changed);
        }, { once: true });
    },
};
