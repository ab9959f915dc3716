// Loaded with the style sheet, before the window is first shown: a click on
// a button before the page's script runs is kept, by the button's id, to be
// carried out in order once it does (glue.js, lesson-page.js). A separate
// file, as the page's security policy allows no script written into it.
(function () {
    "use strict";

    const clicks = [];
    function keep(event) {
        const button = event.target.closest && event.target.closest("button");
        if (button && button.id)
            clicks.push(button.id);
    }
    document.addEventListener("click", keep);
    window.quelmoraEarlyClicks = function () {
        document.removeEventListener("click", keep);
        return clicks.splice(0);
    };

    // Opened as a file, the manifest cannot be read (and the browser says so
    // in its console); it is only needed to install the site as an app.
    if (/^https?:$/.test(location.protocol)) {
        const link = document.createElement("link");
        link.rel = "manifest";
        link.href = "manifest.webmanifest";
        document.head.appendChild(link);
    }
})();
