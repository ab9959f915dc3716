// Loaded with the style sheet, before the window is first shown: a click on
// a button before the page's script runs is kept, by the button's id, to be
// carried out in order once it does (glue.js, lesson-page.js); and a large
// program is loaded once the page is shown. A separate file, as the page's
// security policy allows no script written into it.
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
    const served = /^https?:$/.test(location.protocol);
    if (served) {
        const link = document.createElement("link");
        link.rel = "manifest";
        link.href = "manifest.webmanifest";
        document.head.appendChild(link);
    }

    // A page whose program is large (data-program="lesson" on this script)
    // is shown first, its pictures and faces with it, and its program loaded
    // after: neither its size nor its start holds the first frame back. Its
    // WebAssembly is kept in a script of its own as text, the one way a
    // page opened as a file can load it; served, that text is fetched,
    // decoded and compiled as it arrives, beside the script that runs it.
    const program = document.currentScript && document.currentScript.dataset.program;
    if (!program)
        return;
    let loading = false;
    function load() {
        if (loading)
            return;
        loading = true;
        if (typeof WebAssembly === "object")
            window.quelmoraProgram = compile(program + ".wasm.js");
        const script = document.createElement("script");
        script.src = program + ".js";
        document.body.appendChild(script);
    }
    // Shown: its pictures and faces loaded, its first contentful paint on
    // the screen (as the browser reports it, where it can), and a frame
    // drawn after both.
    let arrived = false;
    let painted = !(self.PerformanceObserver && (PerformanceObserver.supportedEntryTypes || []).indexOf("paint") >= 0);
    function whenShown() {
        if (arrived && painted)
            requestAnimationFrame(function () { setTimeout(load, 0); });
    }
    if (!painted) {
        new PerformanceObserver(function (list, observer) {
            if (list.getEntriesByName("first-contentful-paint").length === 0)
                return;
            observer.disconnect();
            painted = true;
            whenShown();
        }).observe({ type: "paint", buffered: true });
    }
    window.addEventListener("load", function () {
        arrived = true;
        // A page that is not shown (a tab behind) draws no frame to wait
        // for; nor does a frame with no size, nor WebKitGTK at times for
        // seconds.
        if (document.visibilityState === "hidden")
            load();
        whenShown();
        setTimeout(load, 1000);
    });

    function bytesOf(base64) {
        const binary = atob(base64);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i)
            bytes[i] = binary.charCodeAt(i);
        return bytes;
    }

    // The script's text, self.quelmoraWasm = "…"; as it arrives: the bytes
    // written in base64 between its quotes.
    function decoding() {
        const text = new TextDecoder();
        let quotes = 0;
        let rest = "";
        return new TransformStream({
            transform: function (chunk, out) {
                let part = text.decode(chunk, { stream: true });
                while (quotes < 2 && part) {
                    const quote = part.indexOf("\"");
                    if (quotes === 1)
                        rest += quote < 0 ? part : part.slice(0, quote);
                    if (quote < 0)
                        break;
                    ++quotes;
                    part = part.slice(quote + 1);
                }
                const whole = quotes < 2 ? rest.length - rest.length % 4 : rest.length;
                if (whole > 0) {
                    out.enqueue(bytesOf(rest.slice(0, whole)));
                    rest = rest.slice(whole);
                }
            },
        });
    }

    // The same script, loaded as a script: from a file, or where a browser
    // cannot compile as it fetches.
    function asScript(url) {
        return new Promise(function (done, failed) {
            const script = document.createElement("script");
            script.src = url;
            script.onload = function () {
                const text = self.quelmoraWasm;
                delete self.quelmoraWasm;
                script.remove();
                if (typeof text === "string")
                    done(bytesOf(text));
                else
                    failed(new Error(url + " holds no program"));
            };
            script.onerror = function () { failed(new Error(url + " could not be loaded")); };
            document.head.appendChild(script);
        });
    }

    // The compiled WebAssembly, for the program's own start (start.js).
    function compile(url) {
        const streamed = served && WebAssembly.compileStreaming && self.TransformStream
            ? fetch(url).then(function (response) {
                if (!response.ok || !response.body)
                    throw new Error(url + ": " + response.status);
                return WebAssembly.compileStreaming(new Response(response.body.pipeThrough(decoding()),
                                                                 { headers: { "Content-Type": "application/wasm" } }));
            })
            : Promise.reject(new Error("not streamed"));
        const compiled = streamed.catch(function () {
            return asScript(url).then(function (bytes) { return WebAssembly.compile(bytes); });
        });
        // What fails is the program's to say (start.js), not the console's.
        compiled.catch(function () {});
        return compiled;
    }
})();
