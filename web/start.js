// Before the program: how its WebAssembly starts, and what the window says
// where it cannot. Emscripten would first fetch() its embedded data: URL,
// which a security policy without connect-src data: refuses; the bytes are
// there already.
Module.instantiateWasm = function (imports, receive) {
    WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports).then(function (result) {
        receive(result.instance, result.module);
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
