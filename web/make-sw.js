// node make-sw.js SITE
// Writes SITE/sw.js, the service worker that keeps a copy of every file of
// the site, so that after one visit it opens with no network at all.
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");

const site = process.argv[2];
if (!site || process.argv.length !== 3) {
    console.error("usage: node make-sw.js SITE");
    process.exit(2);
}

// Workbox bundles the worker in a temporary folder it never removes: one of
// ours, set before Workbox reads where temporary files go, removed at exit.
const temporary = fs.mkdtempSync(path.join(os.tmpdir(), "quelmora-sw-"));
process.env.TMPDIR = temporary;
process.on("exit", function () { fs.rmSync(temporary, { recursive: true, force: true }); });
const { generateSW } = require("workbox-build");

generateSW({
    globDirectory: site,
    globPatterns: ["**/*"],
    globIgnores: ["sw.js"],
    swDest: path.join(site, "sw.js"),
    mode: "production",
    // One file, smaller than the worker and Workbox's runtime apart, and
    // nothing asked of any other server.
    inlineWorkboxRuntime: true,
    sourcemap: false,
    // Each file is kept under its own name with its content's hash, fetched
    // past the browser's HTTP cache; the folder's address is its index.html.
    directoryIndex: "index.html",
    ignoreURLParametersMatching: [/.*/],
    // A new version takes over as soon as it is kept whole; the page then
    // decides when to show it (offline.js).
    skipWaiting: true,
    clientsClaim: true,
    // Not cleanupOutdatedCaches: it deletes every precache whose name holds
    // this copy's address, so a copy at /q/ would delete one at /q/old/.
    // Workbox's own cache is named after the copy's address; the names the
    // earlier worker gave its caches, "quelmora-…", it deleted everywhere.
}).then(function (result) {
    // A file too large to keep would be left out with only a warning.
    if (result.warnings.length > 0) {
        console.error(result.warnings.join("\n"));
        process.exit(1);
    }
}, function (error) {
    console.error(error.message);
    process.exit(1);
});
