// The lesson page's frame, which every activity's part of the script uses:
// the program and the actions that wait for it, the words a screen reader
// hears, the modes, the timers of what plays by itself, and the keys.
// Appended to the compiled program (bundled with the activities' parts), so
// it shares its Module.
import { view } from "./view.js";

export const $ = function (id) { return document.getElementById(id); };

export function text(pointer) { return Module.UTF8ToString(pointer); }

// The core's words on the page, with the readings of the kanji a pupil has
// not learnt yet by grade 6.
const READINGS = { "称": "しょう", "軸": "じく" };
export function write(element, words) {
    element.textContent = "";
    for (const part of words.split(/([称軸])/)) {
        if (!READINGS[part]) {
            element.appendChild(document.createTextNode(part));
            continue;
        }
        const ruby = document.createElement("ruby");
        const reading = document.createElement("rt");
        ruby.textContent = part;
        reading.textContent = READINGS[part];
        // Seen, not said: a screen reader says the kanji itself.
        reading.setAttribute("aria-hidden", "true");
        ruby.appendChild(reading);
        element.appendChild(ruby);
    }
}

// A sentence of the core in `element`, in phrases (after 、 and 。, and
// before 「) that the activity's style may keep whole; written only when it
// changed, so that a screen reader's place in it stays.
export function showSentence(element, sentence) {
    if (element.dataset.sentence === sentence)
        return;
    element.dataset.sentence = sentence;
    element.textContent = "";
    for (const piece of sentence.match(/「?[^。、「]+[。、]?/g) || []) {
        const phrase = document.createElement("span");
        phrase.className = "phrase";
        write(phrase, piece);
        element.appendChild(phrase);
    }
}

// ---- The program ------------------------------------------------------------

let ready = false;
// What was asked before the program ran, done in order once it runs.
const waiting = [];

export function isReady() { return ready; }

export function act(action) {
    if (ready)
        action();
    else
        waiting.push(action);
}

// ---- The activities -----------------------------------------------------------

const activities = [];
let shown = null;

// An activity's part: { mode, core (the core's number for it), labelName
// (what the label is called), setUp(), refresh(), showPanel(),
// presenter(step, digit), windowNames, windowIdle, windowIdleButtons (the
// ids windowIdle is about, else all seven) }; all but mode, core and
// labelName may be left out.
export function addActivity(activity) {
    activities.push(activity);
    if (!shown)
        shown = activity;
}

export function mode() { return shown.mode; }

// The mode the core shows already (a link opened it): the page follows,
// without showing it afresh.
export function followMode(name) {
    const activity = activities.find(function (a) { return a.mode === name; });
    if (!activity)
        return;
    shown = activity;
    for (const radio of document.querySelectorAll("input[name=mode]"))
        radio.checked = radio.value === name;
}

// A part of the page that is no mode of its own (the chooser the symmetry
// modes share, the table): { setUp(), start() }.
const parts = [];
export function addPart(part) { parts.push(part); }

// ---- What a screen reader hears, and what the panel shows ------------------------

// What is told of each change once it is said: the address bar follows.
const followers = [];
export function onSpoken(follower) { followers.push(follower); }

// The label's value with 度, the picture in words, and what the last action
// did, once.
export function speak() {
    $("Label2-name").textContent = shown.labelName;
    $("Label2-angle").textContent = text(Module._lesson_spoken_angle());
    $("Picture1-description").textContent = text(Module._lesson_description());
    const news = text(Module._lesson_announcement());
    if (news)
        $("Announcement").textContent = news;
    for (const follower of followers)
        follower();
}

export function update() {
    view.show(false);
    speak();
    if (shown.refresh)
        shown.refresh();
}

// What the window's buttons do in the mode shown, said by their names; where
// none acts, each says so and looks it.
const WINDOW_NAMES = {};
for (let n = 1; n <= 7; ++n)
    WINDOW_NAMES["Command" + n] = $("Command" + n).getAttribute("aria-label");
const idle = document.createElement("span");
idle.id = "WindowIdle";
idle.hidden = true;
$("Form1").appendChild(idle);

function windowButtons() {
    const names = shown.windowNames || {};
    idle.textContent = shown.windowIdle || "";
    const idleIds = shown.windowIdleButtons || Object.keys(WINDOW_NAMES);
    for (const id of Object.keys(WINDOW_NAMES)) {
        const button = $(id);
        button.setAttribute("aria-label", names[id] || WINDOW_NAMES[id]);
        if (shown.windowIdle && idleIds.includes(id)) {
            button.setAttribute("aria-disabled", "true");
            button.setAttribute("aria-describedby", idle.id);
        } else {
            button.removeAttribute("aria-disabled");
            button.removeAttribute("aria-describedby");
        }
    }
}

// Only the controls of the mode shown; the panel follows the core.
export function showPanel() {
    document.body.dataset.mode = shown.mode;
    windowButtons();
    for (const part of document.querySelectorAll("#Panel [data-for]"))
        part.hidden = !part.dataset.for.split(" ").includes(shown.mode);
    if (ready && shown.showPanel)
        shown.showPanel();
}

function showMode(activity) {
    motion.stop();
    shown = activity;
    Module._lesson_set_mode(activity.core);
    update();
    showPanel();
}

// ---- What plays by itself: one at a time, stopped by any other button ---------

let timer = 0;
let playing = null;

export const motion = {
    stop: function () {
        clearInterval(timer);
        timer = 0;
        if (playing)
            playing.setAttribute("aria-pressed", "false");
        playing = null;
    },
    running: function () { return timer !== 0; },
    // toggle() starts it in the core, true if it moves; step() takes it a
    // step, true while it still moves. `button` shows as pressed meanwhile.
    play: function (toggle, step, every, button) {
        motion.stop();
        if (!toggle()) {
            update();
            return;
        }
        if (button) {
            playing = button;
            button.setAttribute("aria-pressed", "true");
        }
        view.show(false);
        timer = setInterval(function () {
            const going = step();
            view.show(false);
            if (!going) {
                motion.stop();
                update();
            }
        }, every);
    },
};

// ---- The controls -----------------------------------------------------------

// A button's action, also when clicked before the program runs; any button
// stops what plays, as the window's buttons do.
export function onClick(id, action) {
    $(id).addEventListener("click", function () {
        act(function () {
            motion.stop();
            action();
            update();
            showPanel();
        });
    });
}

// A way back to what was moved, and the sentence that it is: acting and
// seen only while there is something to put back. Both keep their room, so
// that the panel never moves under a finger.
export function showMoved(button, sentence, moved) {
    if (moved)
        $(button).removeAttribute("aria-disabled");
    else
        $(button).setAttribute("aria-disabled", "true");
    $(sentence).dataset.moved = String(Boolean(moved));
}

export function pressed(id) { return $(id).getAttribute("aria-pressed") === "true"; }
export function toggle(id) {
    const on = !pressed(id);
    $(id).setAttribute("aria-pressed", String(on));
    return on ? 1 : 0;
}

// ---- Keys -------------------------------------------------------------------

// A presenter's remote sends PageDown and PageUp (some send the arrows).
// They act whatever was clicked last: taken before a focused control sees
// them, so that a chooser or a mode switch picked with the mouse does not
// move instead. A pupil typing, in a list that is open, or moving through
// the modes or the chooser with the keyboard keeps them.
const PRESENTER = { PageDown: 1, ArrowRight: 1, PageUp: -1, ArrowLeft: -1 };
const FIGURE_KEYS = { "1": "Command3", "2": "Command4", "3": "Command5", "4": "Command6", "5": "Command7" };

// Whether the focus came with the keyboard: the modes and the chooser then
// keep their arrows. Not :focus-visible, which any key turns on.
let lastInput = "pointer";
let keyboardFocus = false;
window.addEventListener("pointerdown", function () { lastInput = "pointer"; }, true);
window.addEventListener("keydown", function () { lastInput = "key"; }, true);
window.addEventListener("focusin", function () { keyboardFocus = lastInput === "key"; }, true);

function keepsKey(target, key) {
    if (target.isContentEditable || target instanceof HTMLTextAreaElement)
        return true;
    if (target instanceof HTMLInputElement && target.type !== "radio")
        return true;
    if (!key.startsWith("Arrow"))
        return false;
    // The box's arrows are its own.
    if (target === $("Picture1"))
        return true;
    const list = target instanceof HTMLSelectElement || (target instanceof HTMLInputElement && target.type === "radio");
    return list && keyboardFocus;
}

// Where the activity says nothing else: the steps turn as the window's
// turn buttons do, Home sets back, and 1 to 5 are the window's figures.
function windowKeys(step, digit) {
    if (step) {
        $(step > 0 ? "Command1" : "Command2").click();
        return true;
    }
    if (!digit) {
        act(function () {
            motion.stop();
            Module._lesson_home();
            update();
        });
        return true;
    }
    if (!FIGURE_KEYS[digit])
        return false;
    $(FIGURE_KEYS[digit]).click();
    return true;
}

window.addEventListener("keydown", function (event) {
    if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey || document.querySelector("dialog[open]"))
        return;
    const key = event.key;
    const step = PRESENTER[key] || 0;
    const digit = /^[1-9]$/.test(key) ? Number(key) : 0;
    if (!step && !digit && key !== "Home")
        return;
    if (keepsKey(event.target, key))
        return;
    const handled = shown.presenter ? shown.presenter(step, digit) : windowKeys(step, digit);
    if (handled)
        event.preventDefault();
}, true);

// ---- Start ------------------------------------------------------------------

function setUp() {
    for (let n = 1; n <= 7; ++n)
        onClick("Command" + n, function () { Module._lesson_click(n); });
    for (const radio of document.querySelectorAll("input[name=mode]")) {
        radio.addEventListener("change", function () {
            const activity = activities.find(function (a) { return a.mode === radio.value; });
            act(function () { showMode(activity); });
        });
    }
    for (const part of parts.concat(activities)) {
        if (part.setUp)
            part.setUp();
    }
    view.setUp({ act: act, stop: motion.stop, speak: speak, update: update });
}

function start() {
    view.start();
    ready = true;
    for (const part of parts.concat(activities)) {
        if (part.start)
            part.start();
    }
    view.place();
    speak();
    showPanel();
    requestAnimationFrame(function () { performance.mark("quelmora-first-frame"); });
    while (waiting.length)
        waiting.shift()();
}

// Once every activity has been added.
export function run() {
    setUp();
    showPanel();
    // Clicks made before this script ran, kept by early.js: through the
    // handlers now, so that they wait for the program with the rest.
    for (const id of window.quelmoraEarlyClicks ? window.quelmoraEarlyClicks() : []) {
        const button = $(id);
        if (button)
            button.click();
    }
    if (Module.calledRun)
        start();
    else
        Module.onRuntimeInitialized = start;
}
