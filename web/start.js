// Before the program: how its WebAssembly starts, and what the window says
// where it cannot. The lesson page's is compiled already or on its way
// (early.js). The window's is inside the program as a data: URL, which
// Emscripten would fetch(), and a security policy without connect-src data:
// refuses; the bytes are there already.
Module.instantiateWasm = function (imports, receive) {
    const compiled = window.quelmoraProgram || WebAssembly.compile(tryParseAsDataURI(wasmBinaryFile));
    compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { return [instance, module]; });
    }).then(function (made) {
        // Started in a task of its own, not at the end of the one that ran
        // the page's script: the page answers a tap in between.
        setTimeout(function () { receive(made[0], made[1]); }, 0);
    }, quelmoraCannotRun);
    return {};
};
Module.onAbort = quelmoraCannotRun;

// No WebAssembly at all, or one a policy or the browser's settings forbid.
function quelmoraCannotRun() {
    const message = document.getElementById("Unsupported");
    if (message)
        message.hidden = false;
}
