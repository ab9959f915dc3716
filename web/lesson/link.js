// A link to what the page shows: the core's state after the address's '#',
// read when the page opens, kept in the address bar as it changes, handed
// on as text or as a QR code for the pupils' cameras. It never leaves the
// browser: the part after '#' is not sent to any server.
import qrcode from "qrcode-generator";
import { $, act, addPart, followMode, motion, onSpoken, showPanel, showSentence, update } from "./shell.js";
import { fillChooser } from "./figures.js";
import { lendOwnFigure } from "./myfigure.js";

const MODES = ["point", "line", "construction", "findcentre", "myfigure"];
// The core takes no more: anything longer is not looked at.
const LONGEST = 1000;
// The address bar at most this often: Safari refuses more than 100 changes
// in 30 seconds, and a remote's key held down sends many.
const FOLLOW_MS = 300;
// A change still waiting when the page goes is written at once, and kept
// here for this tab, for a reload this soon.
const RELOAD_KEY = "quelmora-reload";
const RELOAD_MS = 10000;
// The code's light border, in modules, which a camera needs to find it.
const QUIET = 4;

let started = false;
let followTimer = 0;
let followedAt = -Infinity;

// ---- Reading a link ---------------------------------------------------------

function fragment(url) {
    const at = url.indexOf("#");
    const hash = at < 0 ? "" : url.slice(at + 1);
    try {
        // A platform that passed the link on may have escaped , ; and =.
        return decodeURIComponent(hash);
    } catch (e) {
        return hash;
    }
}

// Through the core, which takes the whole state or none of it.
function restore(text) {
    if (text.length > LONGEST)
        return false;
    const bytes = new TextEncoder().encode(text);
    const at = Module._lesson_state_buffer(bytes.length);
    if (!at)
        return false;
    Module.HEAPU8.set(bytes, at);
    if (!Module._lesson_restore_state(bytes.length))
        return false;
    lendOwnFigure();
    followMode(MODES[Module._lesson_mode()]);
    $("Correspondence").setAttribute("aria-pressed", String(Module._lesson_correspondence() === 1));
    $("Dashed").setAttribute("aria-pressed", String(Module._lesson_dashed() === 1));
    fillChooser();
    return true;
}

// At the start, the page shows its start; later, what it showed.
function refused(atStart) {
    const note = $("LinkNote");
    $("LinkNoteStart").hidden = !atStart;
    note.hidden = false;
    $("Announcement").textContent = Array.from(note.children).filter(function (e) { return !e.hidden; })
        .map(function (e) { return e.textContent; }).join("");
    // Until whatever is done next.
    const hide = function () {
        note.hidden = true;
        window.removeEventListener("pointerdown", hide, true);
        window.removeEventListener("keydown", hide, true);
    };
    window.addEventListener("pointerdown", hide, true);
    window.addEventListener("keydown", hide, true);
}

// Reloaded straight after a change: the change, though the browser may
// have reloaded the address before it (it takes the address to reload
// before the page has gone, or has heard of the last change).
function reloaded() {
    let kept = null;
    try {
        kept = JSON.parse(sessionStorage.getItem(RELOAD_KEY));
        sessionStorage.removeItem(RELOAD_KEY);
    } catch (e) {
        return;
    }
    const how = performance.getEntriesByType("navigation")[0];
    if (Array.isArray(kept) && kept[0] === location.href.split("#")[0] && Date.now() - kept[2] < RELOAD_MS
        && how && how.type === "reload")
        history.replaceState(history.state, "", kept[1]);
}

function open(atStart, url) {
    if (atStart)
        reloaded();
    const text = fragment(url || location.href);
    if (!text)
        return;
    motion.stop();
    if (!restore(text))
        refused(atStart);
    update();
    showPanel();
    follow(true);
}

// ---- The address bar --------------------------------------------------------

function state() {
    return Module.UTF8ToString(Module._lesson_state());
}

// The page's own address: the start state, its version alone, has no
// fragment.
function address(text) {
    const bare = location.href.split("#")[0];
    return /^v=[0-9]+$/.test(text) ? bare : bare + "#" + text;
}

function write() {
    clearTimeout(followTimer);
    followTimer = 0;
    followedAt = performance.now();
    const target = address(state());
    if (location.href === target)
        return;
    try {
        history.replaceState(history.state, "", target);
    } catch (e) {
        // Too many changes at once: the next one writes it.
    }
}

// At once, or, after a change just written, once the changes pause.
function follow(now) {
    if (!started)
        return;
    if (now) {
        clearTimeout(followTimer);
        write();
        return;
    }
    if (followTimer)
        return;
    const wait = followedAt + FOLLOW_MS - performance.now();
    if (wait <= 0)
        write();
    else
        followTimer = setTimeout(write, wait);
}

// ---- Handing it on ----------------------------------------------------------

function link() {
    return address(state());
}

function showLink() {
    const field = $("LinkText");
    field.value = link();
    say("");
    $("Link").showModal();
    field.focus();
    field.select();
}

// Chromium lets a page write the clipboard from file:// and localhost,
// other browsers not everywhere: then the link stays selected in its field
// for the teacher to copy.
function say(words) {
    showSentence($("LinkResult"), words);
}

function copy() {
    const field = $("LinkText");
    const fallBack = function () {
        field.focus();
        field.select();
        let copied = false;
        try {
            copied = document.execCommand("copy");
        } catch (e) {
            copied = false;
        }
        say(copied ? "コピーしました。" : "コピーできませんでした。リンクを、選んであります。コピーして、使ってください。");
    };
    if (!navigator.clipboard || !window.isSecureContext) {
        fallBack();
        return;
    }
    navigator.clipboard.writeText(field.value).then(function () { say("コピーしました。"); }, fallBack);
}

// Where only this computer reaches: a pupil's tablet cannot open it.
function local() {
    return location.protocol === "file:" || /^(localhost|127\.\d+\.\d+\.\d+|\[::1\])$/.test(location.hostname);
}

// Each dark module a square of the path, in a light quiet zone.
function qrSvg(text) {
    const code = qrcode(0, "M");
    code.addData(text, "Byte");
    code.make();
    const count = code.getModuleCount();
    const size = count + 2 * QUIET;
    const ns = "http://www.w3.org/2000/svg";
    const svg = document.createElementNS(ns, "svg");
    svg.setAttribute("viewBox", "0 0 " + size + " " + size);
    svg.setAttribute("aria-hidden", "true");
    svg.setAttribute("shape-rendering", "crispEdges");
    const light = document.createElementNS(ns, "rect");
    light.setAttribute("width", String(size));
    light.setAttribute("height", String(size));
    light.setAttribute("fill", "#fff");
    svg.appendChild(light);
    let d = "";
    for (let row = 0; row < count; ++row) {
        for (let col = 0; col < count; ++col) {
            if (code.isDark(row, col))
                d += "M" + (col + QUIET) + " " + (row + QUIET) + "h1v1h-1z";
        }
    }
    const dark = document.createElementNS(ns, "path");
    dark.setAttribute("d", d);
    dark.setAttribute("fill", "#000");
    svg.appendChild(dark);
    return svg;
}

function showQr() {
    const text = link();
    $("Link").close();
    const box = $("QrCode");
    box.textContent = "";
    box.appendChild(qrSvg(text));
    $("QrLink").textContent = text;
    $("QrLocal").hidden = !local();
    $("Qr").showModal();
    $("CloseQr").focus();
}

addPart({
    setUp: function () {
        onSpoken(function () { follow(false); });
        // Written before a navigation starts (Safari drops one under way
        // when the address changes), at the latest as the page is hidden.
        // The state too, whether or not a change waited: a browser may
        // reload the address from before the last change it was told of.
        const waiting = function () {
            try {
                sessionStorage.setItem(RELOAD_KEY, JSON.stringify([location.href.split("#")[0], link(), Date.now()]));
            } catch (e) {
                // No storage: the address bar alone.
            }
            if (followTimer)
                write();
        };
        for (const type of ["beforeunload", "pagehide"])
            window.addEventListener(type, waiting);
        document.addEventListener("visibilitychange", function () {
            if (document.visibilityState === "hidden")
                waiting();
        });
        $("OpenLink").addEventListener("click", function () { act(showLink); });
        $("CopyLink").addEventListener("click", copy);
        $("ShowQr").addEventListener("click", function () { act(showQr); });
        $("CloseLink").addEventListener("click", function () { $("Link").close(); });
        $("CloseQr").addEventListener("click", function () { $("Qr").close(); });
        $("Qr").addEventListener("close", function () { $("OpenLink").focus(); });
        // A link pasted into the address bar of the page already open (the
        // page's own changes to it fire nothing).
        // The link as pasted, though a change of the page's own, written
        // in between, may have taken its place in the address.
        window.addEventListener("hashchange", function (event) {
            clearTimeout(followTimer);
            followTimer = 0;
            act(function () { open(false, event.newURL); });
        });
    },
    // Once every part has started (the pupil's own figure kept in the
    // browser among them), before the first frame is shown.
    start: function () {
        queueMicrotask(function () {
            started = true;
            open(true);
        });
    },
});
