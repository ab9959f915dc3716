// node wasm-script.js PROGRAM.wasm OUT.js
// Writes the program's WebAssembly as the text of a script: a page opened
// as a file can load a script, never fetch a file (early.js).
"use strict";

const fs = require("fs");

const [wasm, out] = process.argv.slice(2);
if (!wasm || !out || process.argv.length !== 4) {
    console.error("usage: node wasm-script.js PROGRAM.wasm OUT.js");
    process.exit(2);
}
fs.writeFileSync(out, "self.quelmoraWasm = \"" + fs.readFileSync(wasm).toString("base64") + "\";\n");
