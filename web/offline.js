// Served over the network, the site keeps a copy of every file through its
// service worker (sw.js), to open with no network at all. When a new version
// has been kept whole it takes over at once: the page then reloads itself to
// show it, unless the pupil has already touched the page, who then sees it
// at the next visit. Opened as a file it needs no copy.
(function () {
    "use strict";

    if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol))
        return;
    const workers = navigator.serviceWorker;
    // Shown by an earlier worker: the next one brings a new version.
    const updating = workers.controller !== null;
    let touched = false;
    for (const type of ["pointerdown", "keydown", "touchstart"]) {
        window.addEventListener(type, function () { touched = true; }, { capture: true, passive: true });
    }
    workers.addEventListener("controllerchange", function () {
        if (updating && !touched) {
            touched = true;
            location.reload();
        }
    });
    // Past the HTTP cache, whatever the server's headers and the files' dates.
    // Safari does not always look for a new version as the page opens (not
    // after the page changed its address with a link's state): asked here.
    workers.register("sw.js", { updateViaCache: "none" }).then(function (registration) {
        if (updating)
            return registration.update();
        return null;
    }).catch(function () {});
})();
