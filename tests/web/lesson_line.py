"""線対称 in the browser: the axis and the fold."""

from web_test import check, wait_for
from lessonpage import blacks, canvas, centre_dot, choose, control, label, load, mode, press, reds, said, url


def fold(b):
    """折る pressed, and the fold played to its end, which a screen reader
    hears: 「折りました」 or 「開きました」."""
    said = lambda: b.js("return document.getElementById('Announcement').textContent")  # noqa: E731
    before = said()
    press(b, "折る")
    wait_for(lambda: said() != before and ("折りました" in said() or "開きました" in said()), "the fold has ended")


def line(b, site):
    load(b, url(site))
    dot = centre_dot(b)
    choose(b, "正方形")
    covered = blacks(b)
    mode(b, "line")
    choose(b, "正方形")
    flat = canvas(b)
    no_copy = blacks(b)
    check(len(reds(b)) > len(dot) * 20 and no_copy < covered / 2,
          f"線対称 starts from the flat paper: the red figure, no copy yet ({no_copy} black pixels)")
    turns = 0
    while label(b) != "軸 45°" and turns < 240:
        press(b, "軸を左に回す")
        turns += 1
    check(label(b) == "軸 45°", "軸を左に回す turns the axis; the label shows 軸 45°")
    check(b.js("return document.getElementById('Label2-angle').textContent").endswith("45度"),
          "and a screen reader reads it in 度")
    unfolded = canvas(b)
    check(unfolded != flat and len(reds(b)) > len(dot) * 20, "turned on the flat paper, only the axis moves")
    fold_button = control(b, "折る")
    pressed = lambda: b.js("return arguments[0].getAttribute('aria-pressed')", fold_button)  # noqa: E731
    press(b, "折る")
    pictures = set()
    wait_for(lambda: pictures.add(canvas(b)[2]) or len(pictures) >= 4, "the fold is drawn step by step")
    wait_for(lambda: "折りました" in said(b), "the fold has ended")
    check(canvas(b) != unfolded and pressed() == "true",
          "折る ends in a picture that differs from the flat paper, and shows as pressed")
    check(reds(b) - dot == set(), "at 45° the square's folded copy covers it: no red but the centre dot")
    press(b, "軸を右に回す")
    check(len(reds(b) - dot) > 0 and pressed() == "true", "folded, the copy follows the axis: one step off, red shows")
    press(b, "軸を左に回す")
    fold(b)
    check(canvas(b) == unfolded and pressed() == "false", "pressed again it unfolds: the flat paper as it was")
    choose(b, "正三角形")
    before = canvas(b)
    fold(b)
    check(canvas(b) != before and len(reds(b) - dot) > 0,
          "the triangle folded over an axis that is not its own: red shows beside the copy")
    choose(b, "正方形")
    check(pressed() == "false" and blacks(b) == no_copy, "another figure is shown on the flat paper")
