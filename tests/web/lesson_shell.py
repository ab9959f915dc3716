"""The lesson page's frame: the presenter's keys, the page opened from a file
and offline."""

import os

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from web_test import check, Chromium, wait_for
from lesson_line import keys as box_keys, moved_shown
from lesson_table import fill, row_controls
from lessonpage import console_errors, label, load, press, remote, said, url


def keys(b, site):
    load(b, url(site))
    body = b.driver.find_element("tag name", "body")
    b.js("document.activeElement.blur()")
    for _ in range(30):
        body.send_keys(Keys.PAGE_DOWN)
    check(label(b) == "180°", "PageDown, as a presenter's remote sends it, acts as ↓●↑")
    body.send_keys(Keys.PAGE_UP)
    check(label(b) == "174°", "PageUp acts as ↑●↓")
    body.send_keys(Keys.ARROW_RIGHT)
    check(label(b) == "180°", "→ acts as ↓●↑ where the box has no focus")
    description = b.js("return document.getElementById('Picture1-description').textContent")
    body.send_keys(Keys.HOME)
    check(label(b) == "0°" and b.js("return document.getElementById('Picture1-description').textContent")
          .split("。")[0] == description.split("。")[0], "Home sets the angle to 0, the figure kept")
    body.send_keys("3")
    check(b.js("return document.getElementById('Figure').selectedOptions[0].textContent") == "正方形",
          "3 shows the window's third preset, the square")
    # On the drawing box the arrows are the remote's too, until Space takes
    # hold of the centre; Home then puts it back with the angle.
    box_keys(b, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_DOWN)
    check(label(b) == "12°" and said(b) == "中心を動かすときは、スペースキーでつかみます",
          f"→ on the box turns as ↓●↑, ↓ says how to take hold of the centre ({label(b)}, {said(b)})")
    box_keys(b, Keys.SPACE, Keys.ARROW_DOWN, Keys.SPACE)
    check(moved_shown(b, "ResetCentre", "CentreMoved")[:2] == [True, True], "held, ↓ moved the centre")
    box_keys(b, Keys.HOME)
    check(label(b) == "0°" and moved_shown(b, "ResetCentre", "CentreMoved")[:2] == [False, False]
          and said(b) == "0度 写しは元の図形にぴったり重なっています 中心をもとの位置にもどしました",
          f"Home sets the angle back and the centre home ({said(b)})")


def presenter_after_clicks(b, site):
    """The remote's keys work whatever the teacher clicked last."""
    load(b, url(site))
    switch = lambda name: b.driver.find_element(  # noqa: E731
        "xpath", f"//input[@name='mode'][@value='{name}']/following-sibling::span")
    ActionChains(b.driver).click(switch("line")).perform()
    wait_for(lambda: b.js("return document.body.dataset.mode") == "line", "線対称 clicked")
    remote(b, Keys.PAGE_DOWN)
    check(label(b) == "軸 1.5°", f"after 線対称 is clicked, PageDown turns the axis ({label(b)})")
    remote(b, Keys.ARROW_RIGHT, 2)
    check(label(b) == "軸 4.5°" and b.js("return document.body.dataset.mode") == "line",
          f"and → too, not the mode switch ({label(b)})")
    check(b.js("return getComputedStyle(document.querySelector('#Panel .hint')).display") != "none",
          "the panel says that ↓●↑ and ↑●↓ turn the axis in 線対称")
    check(b.js("return document.getElementById('Command1').getAttribute('aria-label')").startswith("軸を左に"),
          "and ↓●↑ is named so for a screen reader")
    ActionChains(b.driver).click(switch("point")).perform()
    wait_for(lambda: b.js("return document.body.dataset.mode") == "point", "点対称 clicked")
    remote(b, Keys.PAGE_DOWN, 2)
    check(label(b) == "12°", f"after 点対称 is clicked, PageDown turns the copy ({label(b)})")
    # A figure chosen with the mouse leaves the focus on the chooser.
    chooser = b.driver.find_element("id", "Figure")
    ActionChains(b.driver).click(chooser).perform()
    b.js("arguments[0].value = '2'; arguments[0].dispatchEvent(new Event('change'))", chooser)
    remote(b, Keys.ESCAPE)
    check(b.js("return document.activeElement.id") == "Figure", "the chooser keeps the focus")
    remote(b, Keys.PAGE_DOWN)
    check(label(b) == "6°" and b.js("return document.getElementById('Figure').value") == "2",
          f"after a figure is chosen, PageDown turns the copy and leaves the chooser on 正方形 ({label(b)})")
    remote(b, Keys.HOME)
    check(label(b) == "0°" and b.js("return document.getElementById('Figure').value") == "2",
          "Home sets the angle back, not the chooser")
    remote(b, "4")
    check(b.js("return document.getElementById('Figure').value") == "3", "4 shows the regular pentagon")
    # Moving through the modes with the keyboard keeps its arrows.
    b.js("document.querySelector('input[name=mode][value=point]').focus()")
    remote(b, Keys.TAB)
    ActionChains(b.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
    remote(b, Keys.ARROW_RIGHT)
    wait_for(lambda: b.js("return document.body.dataset.mode") == "line",
             "reached with the keyboard, → moves within the mode switches")

    ActionChains(b.driver).click(switch("construction")).perform()
    wait_for(lambda: b.js("return document.body.dataset.mode") == "construction", "作図 clicked")
    remote(b, Keys.PAGE_DOWN)
    check(label(b) == "問 2", f"in 作図, PageDown goes to the next task ({label(b)})")
    remote(b, "5")
    check(label(b) == "問 5", f"5 goes to task 5 ({label(b)})")
    remote(b, Keys.HOME)
    check(label(b) == "問 1", f"Home goes to the first task ({label(b)})")
    idle = b.js("return [...document.querySelectorAll('#Form1 button')]"
                ".map(e => e.getAttribute('aria-disabled') === 'true' && !!e.getAttribute('aria-describedby'))")
    check(all(idle) and len(idle) == 7, "in 作図 the window's seven buttons are shown as doing nothing, with a reason")
    b.click_js("Command1")
    check(label(b) == "問 1" and "作図では使いません" in said(b), f"pressed, one says so ({said(b)})")
    ActionChains(b.driver).click(switch("point")).perform()
    wait_for(lambda: b.js("return document.body.dataset.mode") == "point", "back to 点対称")
    check(b.js("return document.getElementById('Command1').getAttribute('aria-disabled')") is None,
          "back in 点対称 the window's buttons act again")


def from_file(b, site_dir):
    if isinstance(b, Chromium):
        console_errors(b)
    load(b, "file://" + os.path.join(site_dir, "lesson.html"))
    b.click_js("Command1", 2)
    check(label(b) == "12°", "opened from file:// the lesson page works")
    if isinstance(b, Chromium):
        said = console_errors(b)
        check(said == [], f"with no console error or warning ({said})")


def offline(b, site):
    load(b, url(site))
    wait_for(lambda: b.js("return navigator.serviceWorker.controller !== null"),
             "the service worker controls the lesson page")
    press(b, "しらべよう")
    fill(b, "ひし形", "○", "2", "○")
    site.stop()
    load(b, url(site))
    b.click_js("Command1")
    check(label(b) == "6°", "with the server stopped, the lesson page still opens and works")
    press(b, "しらべよう")
    line_button, axes_select, _ = row_controls(b, "ひし形")
    check(b.js("return arguments[0].dataset.value", line_button) == "○"
          and b.js("return arguments[0].value", axes_select) == "2", "and the table is kept offline")
