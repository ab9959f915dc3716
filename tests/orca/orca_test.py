#!/usr/bin/python3
"""What a blind pupil hears: Orca, in Japanese, reading either edition.

    orca_test.py desktop PROGRAM
    orca_test.py web SITE
    orca_test.py lesson SITE
    orca_test.py activities SITE

Runs Orca with speech-dispatcher writing down what it is asked to say
(screenreader.py), drives the program with the keys a pupil presses, and
checks what was said. Every step waits on what Orca says, never on a guess
at how long it takes. Every process it starts is ended by its id.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import screenreader  # noqa: E402  (puts tests/ and tests/e2e/ on the path)
import processes  # noqa: E402
from e2e import Failed, check  # noqa: E402
from window import BUTTONS_SPOKEN  # noqa: E402

TAB_ORDER = [f"Command{n}" for n in range(1, 8)]
LIES = "写しは元の図形にぴったり重なっています"


def said_once(said, words):
    """words said once: as a whole, not inside a longer number."""
    return len(re.findall(r"(?<![0-9])" + re.escape(words), said)) == 1


def press(s, key, *hear, what, times=1):
    s.speech.mark()
    s.run("xdotool", "key", "--delay", "40", *([key] * times), timeout=120)
    return s.speech.wait_for(*hear, what=what, timeout=60)


def turns_are_spoken(s):
    """On ↓●↑: three Spaces, each angle once, in 度; Enter presses too."""
    said = ""
    for angle in (6, 12, 18):
        said += press(s, "space", f"{angle}度", what=f"Space on ↓●↑ says {angle}度")
    check(all(said_once(said, f"{a}度") for a in (6, 12, 18)),
          f"each angle is said once ({said.strip()!r})")
    press(s, "Return", "24度", what="Enter presses ↓●↑: 24度")


def presets_are_spoken(s, square_from_turn):
    """From ↓●↑: the square, twice; turned to 180° it lies on itself; the
    triangle turned to 180° does not."""
    press(s, "Tab", BUTTONS_SPOKEN["Command2"], what="Tab to ↑●↓")
    press(s, "Tab", BUTTONS_SPOKEN["Command3"], what="Tab to ？")
    press(s, "Tab", BUTTONS_SPOKEN["Command4"], what="Tab to 正三角形")
    press(s, "Tab", BUTTONS_SPOKEN["Command5"], what="Tab to 正方形")
    press(s, "space", "正方形を表示しました", "0度", what="正方形 says the figure and 0度")
    press(s, "space", "正方形をもう一度表示しました", what="正方形 pressed again at 0° says so")
    for n in (4, 3, 2, 1):
        press(s, square_from_turn, BUTTONS_SPOKEN[f"Command{n}"], what=f"back to Command{n}")
    press(s, "space", "180度 " + LIES, times=30,
          what="30 Spaces: the square at 180° lies on itself")
    for n in (2, 3, 4):
        press(s, "Tab", BUTTONS_SPOKEN[f"Command{n}"], what=f"Tab to Command{n}")
    press(s, "space", "正三角形を表示しました", what="正三角形 says the figure")
    for n in (3, 2, 1):
        press(s, square_from_turn, BUTTONS_SPOKEN[f"Command{n}"], what=f"back to Command{n}")
    said = press(s, "space", "180度", times=30, what="30 Spaces turn the triangle to 180°")
    check(LIES not in said.split("180度")[-1], "at 180° the triangle's copy is not said to lie on it")


def desktop(program):
    with screenreader.OrcaSession(program) as s:
        s.speech.mark()
        s.launch()
        s.speech.wait_for("図形と回した写し", "画像", "はじめの図形", LIES,
                          what="at start the drawing box is read: its name, 画像, the picture in words")
        for name in TAB_ORDER:
            press(s, "Tab", BUTTONS_SPOKEN[name], what=f"Tab reads {name} as {BUTTONS_SPOKEN[name]}")
        press(s, "Tab", "図形と回した写し", "画像", what="Tab goes round to the drawing box")
        press(s, "Tab", BUTTONS_SPOKEN["Command1"], what="and on to ↓●↑")
        turns_are_spoken(s)
        # Orca's flat review reads the line the focus is on, the label in it.
        press(s, "KP_Up", "24度", what="flat review reads the label with 度")
        presets_are_spoken(s, "shift+Tab")
        press(s, "shift+Tab", "図形と回した写し", "正三角形", "180度", "重なっていません",
              what="the drawing box says the triangle's copy does not lie on it")
    left = [pid for pid in processes.descendants() if processes.alive(pid)]
    check(not left, f"every process the test started has ended (left: {left})")


def in_chromium(site_dir, page, size, steps):
    """steps(s) with Orca listening to SITE's page in Chromium, as an app
    with no browser round it; every process ended after."""
    sys.path.insert(0, os.path.join(HERE, "..", "web"))
    from web_test import Site
    site = Site(site_dir)
    try:
        with screenreader.OrcaSession(None) as s:
            s.speech.mark()
            profile = os.path.join(s.home, "chromium")
            # Its offer to translate a Japanese page would take the keys.
            os.makedirs(os.path.join(profile, "Default"))
            with open(os.path.join(profile, "Default", "Preferences"), "w") as f:
                f.write('{"translate": {"enabled": false}}')
            # Chromium shows its accessibility tree only to a screen reader
            # it finds, or when told.
            browser = s.start("chromium", "--no-sandbox", "--force-renderer-accessibility", "--no-first-run",
                              f"--user-data-dir={profile}", "--disable-gpu", "--disable-background-networking",
                              "--disable-component-update", "--disable-sync", "--password-store=basic",
                              f"--window-size={size}", f"--app={site.url}{page}")
            steps(s)
            # Before the buses it talks to, which it would report gone.
            browser.terminate()
            browser.wait(30)
    finally:
        site.stop()
    left = [pid for pid in processes.descendants() if processes.alive(pid)]
    check(not left, f"every process the test started has ended (left: {left})")


def web(s):
    # Orca's own word that the page has loaded (Debian 12's has it in
    # English): keys pressed before it may land before the page has its
    # focus.
    said = s.speech.wait_for("Finished loading", "図形と回した写し", "はじめの図形", LIES, timeout=90,
                             what="at start the drawing box is read: its name and the picture in words")
    check("画像" in said, "the drawing box is read as 画像")
    for name in TAB_ORDER:
        press(s, "Tab", BUTTONS_SPOKEN[name], what=f"Tab reads {name} as {BUTTONS_SPOKEN[name]}")
    for n in range(6, 0, -1):
        press(s, "shift+Tab", BUTTONS_SPOKEN[f"Command{n}"], what=f"back to Command{n}")
    turns_are_spoken(s)
    presets_are_spoken(s, "shift+Tab")
    press(s, "shift+Tab", "図形と回した写し", "正三角形", "180度", "重なっていません",
          what="the drawing box says the triangle's copy does not lie on it")
    for name in TAB_ORDER:
        press(s, "Tab", BUTTONS_SPOKEN[name], what=f"Tab to {name}")
    # Browse mode: the next thing after the last button is the label.
    press(s, "Down", "回転の角度", "180度", what="the label read on demand says the angle in 度")


def lesson(s):
    """The lesson page's controls by their spoken names, and what each says."""
    s.speech.wait_for("Finished loading", timeout=90, what="the lesson page has loaded")
    press(s, "Tab", "図形と回した写し", what="Tab reaches the drawing box")
    # The centre moves with the arrows only once taken hold of, each said;
    # the arrows reach the page in focus mode (Orca+A), as a pupil who knows
    # Orca would have it.
    press(s, "space", "中心をつかみました", "矢印キーで動かせます", what="Space on the box takes hold of the centre")
    press(s, "Insert+a", "Focus mode", what="Orca+A turns on focus mode")
    press(s, "Right", "中心 右に 1", what="Right moves the centre held")
    press(s, "Left", "中心 もとの位置", what="Left moves it back")
    press(s, "space", "中心をはなしました", what="Space lets go of it")
    press(s, "Insert+a", "Browse mode", what="Orca+A turns focus mode off again")
    for name in TAB_ORDER:
        press(s, "Tab", BUTTONS_SPOKEN[name], what=f"Tab reads {name} as {BUTTONS_SPOKEN[name]}")
    # The kanji in ruby is read in one word with the rest.
    said = press(s, "Tab", "点対称", "ラジオボタン", what="Tab reaches the switch 点対称")
    check("しょう" not in said and "check" not in said,
          "neither the reading in ruby nor the mark of the chosen switch is said")
    press(s, "Tab", "図形", "はじめの図形", what="then the chooser 図形, with the figure chosen")
    press(s, "Tab", "対応する点", what="then the toggle 対応する点")
    press(s, "space", "対応する点を表示しました", what="Space on 対応する点 says the names are shown")
    press(s, "Tab", "写しを点線で", what="Tab to 写しを点線で")
    press(s, "Tab", "回す", what="Tab to 180°回す")
    press(s, "space", "180度 " + LIES, what="180°回す plays the half turn and says where it ends")
    press(s, "Tab", "中心をもどす", what="Tab to 中心をもどす")
    sorting(s)


def sorting(s):
    """なかま分け by keys: a card picked and put, each said."""
    press(s, "Tab", "しらべよう", what="Tab to しらべよう")
    press(s, "Tab", "なかま分け", what="Tab to なかま分け")
    press(s, "space", "なかま分け", "ダイアログ", "4つのなかまに分けましょう", "はじめの図形",
          what="Space opens なかま分け: its name, what to do, and the first card, which has the focus")
    said = press(s, "space", "線対称だけ 0まい", "はじめの図形をえらびました", what="Space picks it: the first place, and what was done")
    check("称" not in said.replace("線対称", ""), f"称 is said in its word ({said.strip()!r})")
    press(s, "Tab", "点対称だけ 0まい", what="Tab to the place 点対称だけ, its count said")
    said = press(s, "space", "はじめの図形を点対称", "入れました", "正三角形", what="Space puts the card there, the focus on the next card")
    check("\n称" not in said, f"称 is said in its word ({said.strip()!r})")


def activities(s):
    """中心をさがそう and 自分の図形 by keys, from the page as it opens."""
    s.speech.wait_for("Finished loading", timeout=90, what="the lesson page has loaded")
    press(s, "Tab", "図形と回した写し", what="Tab reaches the drawing box")
    press(s, "Tab", BUTTONS_SPOKEN["Command7"], what="Tab over the window's buttons", times=7)
    press(s, "Tab", "点対称", what="Tab reaches the switch 点対称")
    # The arrows move between the switches in focus mode (Orca+A), as a
    # pupil who knows Orca would.
    press(s, "Insert+a", "Focus mode", what="Orca+A turns on focus mode")
    for name in ("線対称", "作図", "中心をさがそう"):
        press(s, "Right", name, what=f"Right chooses {name}")
    find_centre(s)
    own_figure(s)


def find_centre(s):
    """Two joins by the buttons over the corners, and the half turn's
    verdict."""
    # Back over the window's seven buttons to the last corner's button.
    press(s, "shift+Tab", BUTTONS_SPOKEN["Command7"], what="back to the window's last button")
    press(s, "shift+Tab", "カ", what="back over the window's buttons to the corner カ", times=7)
    press(s, "space", "カをえらびました", what="Space on カ picks it")
    press(s, "shift+Tab", "ウ", what="back to ウ", times=3)
    press(s, "space", "カとウをむすびました", what="Space on ウ joins it to カ")
    press(s, "shift+Tab", "イ", what="back to イ")
    press(s, "space", "イをえらびました", what="Space on イ picks it")
    press(s, "Tab", "オ", what="on to オ", times=3)
    press(s, "space", "イとオをむすびました", "しるしをつけました",
          what="Space on オ joins it to イ, and the crossing is marked")
    press(s, "Tab", "たしかめる", what="on to たしかめる", times=13)
    said = press(s, "space", "写しを、交わった点のまわりに180度回します", "写しはぴったり重なりました",
                 "対称の中心です", what="たしかめる turns the copy and says the crossing is the centre")
    check("しょう" not in said, "称 is said in its word")
    check(said_once(said, "写しはぴったり重なりました"), f"the verdict is said once ({said.strip()!r})")


def own_figure(s):
    """自分の図形: しらべる with nothing drawn says how to start."""
    for name in ("やりなおす", "ひとつもどす", "図形"):
        press(s, "shift+Tab", name, what=f"back to {name}")
    press(s, "shift+Tab", "中心をさがそう", what="back to the switch 中心をさがそう")
    press(s, "Insert+a", "Focus mode", what="Orca+A turns on focus mode again")
    press(s, "Right", "自分の図形", what="Right chooses 自分の図形")
    press(s, "Tab", "しらべる", what="on to しらべる", times=3)
    press(s, "space", "まだ 点をおいていません", what="しらべる with no figure says to place points")
    # Back to the box, over the panel's buttons and the window's; three dots
    # in a row placed with the keys: the middle one lies on a side.
    for name in ("やりなおす", "ひとつもどす", "自分の図形", BUTTONS_SPOKEN["Command7"]):
        press(s, "shift+Tab", name, what=f"back to {name}")
    press(s, "shift+Tab", "図形と回した写し", what="back over the window's buttons to the box", times=7)
    press(s, "space", "1こめの頂点をおきました", what="Space on the box places the first corner")
    press(s, "Insert+a", "Focus mode", what="Orca+A gives the arrows to the box")
    press(s, "Right", "カーソル", what="Right moves the cursor")
    press(s, "space", "2こめの頂点をおきました", what="Space places the second corner")
    press(s, "Right", "カーソル", what="Right moves the cursor on")
    press(s, "space", "2こめの頂点をおきました", "頂点ではありません",
          what="a dot straight on from the side says the one before is no corner")


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("desktop", "web", "lesson", "activities"):
        sys.exit(__doc__)
    processes.become_subreaper()
    try:
        if sys.argv[1] == "desktop":
            desktop(os.path.abspath(sys.argv[2]))
        elif sys.argv[1] == "web":
            in_chromium(os.path.abspath(sys.argv[2]), "", "600,600", web)
        else:
            in_chromium(os.path.abspath(sys.argv[2]), "lesson.html", "1366,768",
                        lesson if sys.argv[1] == "lesson" else activities)
    except Failed as failure:
        print(f"not ok - {failure}", flush=True)
        sys.exit(1)
    print(f"all checks of what Orca says passed ({sys.argv[1]})")


if __name__ == "__main__":
    main()
