// node bundle.js ENTRY OUT: the lesson page's script, written as a module a
// part, bundled by esbuild into one plain script that runs from file:// too;
// and the pages' early script, made small the same way.
"use strict";

const esbuild = require("esbuild");

const [entry, out] = process.argv.slice(2);
esbuild.buildSync({
    entryPoints: [entry],
    outfile: out,
    bundle: true,
    format: "iife",
    // As the browsers the schools have; Emscripten's own pass over the
    // script reads no newer syntax either.
    target: "es2019",
    charset: "utf8",
    legalComments: "none",
    // Names made short: the QR code's library would else take much of the
    // site's budget.
    minify: true,
    logLevel: "warning",
});
