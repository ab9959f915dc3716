// The marks of 答え合わせ, in the table and on the cards: a sign seen, and
// a word seen and said. Not ○ and ×, which a pupil would take for answers.
const MARKS = { right: ["★", "せいかい"], wrong: ["！", "ちがう"], empty: ["", "まだ"] };

export function badge(kind) {
    const badge = document.createElement("span");
    badge.className = "mark " + kind;
    ["sign", "word"].forEach(function (part, n) {
        if (!MARKS[kind][n])
            return;
        const span = document.createElement("span");
        span.className = part;
        span.textContent = MARKS[kind][n];
        if (part === "sign")
            span.setAttribute("aria-hidden", "true");
        badge.appendChild(span);
    });
    return badge;
}
