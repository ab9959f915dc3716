#!/usr/bin/python3
"""The lesson page in a real browser.

    lesson_test.py chromium|webkit SITE

Serves SITE from a server of its own on 127.0.0.1 and drives headless
Chromium, or WebKitGTK's MiniBrowser on an Xvfb of its own. Every control is
found by its visible text, as a teacher's worksheet names it. Every process
it starts is ended by its id, also on failure.

The checks are a module a part of the page, as its script is: lesson_layout
(the class sizes), lesson_shell (the keys, file:// and offline),
lesson_point, lesson_line, lesson_construction, lesson_findcentre,
lesson_myfigure, lesson_table, lesson_sorting and lesson_link; lessonpage
holds what they all use.
"""

import os
import sys

from web_test import check, Chromium, run_test, WebKit
from lesson_construction import construction, touch_construction
from lesson_findcentre import find_centre, find_centre_double_tap, find_centre_keys, find_centre_letters, touch_find_centre
from lesson_layout import (CLASS_SIZES, TOUCH_SIZES, fits, line_label, page, results, sorting_board, steady,
                           switches, way_to_lesson)
from lesson_line import axis_through_centre, line
from lesson_link import (link_copy, link_first_version, link_from_file, link_lends_own_figure, link_pasted, link_qr,
                         link_refused, link_reload_at_once, link_round_trip)
from lesson_myfigure import (myfigure, myfigure_asks, myfigure_click_no_cursor, myfigure_dots_on_sides, myfigure_two_tabs,
                             stored, touch_myfigure, touch_myfigure_phone)
from lesson_point import centre, coincidence, correspondence, dashed, letters, parity, play
from lesson_shell import from_file, keys, offline, presenter_after_clicks
from lesson_sorting import (sorting_clear, sorting_keys, sorting_kept, sorting_marks, sorting_mouse, sorting_pick_stays,
                            sorting_touch, sorting_two_tabs)
from lesson_table import table, table_clear, table_header, table_marks, table_pressed, table_two_tabs
from lessonpage import console_errors


def run(b, site, site_dir, viewports):
    for width, height in viewports:
        fits(b, site, width, height, 1, mobile=(width, height) in TOUCH_SIZES)
    way_to_lesson(b, site, viewports)
    steady(b, site, viewports)
    switches(b, site)
    results(b, site)
    line_label(b, site)
    table_marks(b, site)
    table_pressed(b, site)
    table_clear(b, site)
    table_header(b, site)
    page(b, site)
    parity(b, site)
    correspondence(b, site)
    letters(b, site)
    centre(b, site)
    keys(b, site)
    presenter_after_clicks(b, site)
    play(b, site)
    dashed(b, site)
    line(b, site)
    axis_through_centre(b, site)
    table(b, site)
    table_two_tabs(b, site)
    sorting_board(b, site)
    sorting_mouse(b, site)
    if isinstance(b, Chromium):
        sorting_touch(b, site)
    sorting_keys(b, site)
    sorting_marks(b, site)
    sorting_pick_stays(b, site)
    sorting_clear(b, site)
    sorting_kept(b, site)
    sorting_two_tabs(b, site)
    construction(b, site)
    find_centre(b, site)
    find_centre_keys(b, site)
    find_centre_letters(b, site)
    find_centre_double_tap(b, site)
    myfigure(b, site)
    myfigure_dots_on_sides(b, site)
    myfigure_click_no_cursor(b, site)
    stored(b, site)
    myfigure_asks(b, site)
    myfigure_two_tabs(b, site)
    link_round_trip(b, site)
    link_refused(b, site)
    link_pasted(b, site)
    link_first_version(b, site)
    link_reload_at_once(b, site)
    link_lends_own_figure(b, site)
    link_qr(b, site)
    link_copy(b, site)
    if isinstance(b, Chromium):
        said = console_errors(b)
        check(said == [], f"in all that, no console error or warning ({said})")
    from_file(b, site_dir)
    link_from_file(b, site_dir)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("chromium", "webkit"):
        sys.exit(__doc__)
    browser, site_dir = sys.argv[1], os.path.abspath(sys.argv[2])
    if not os.path.exists(os.path.join(site_dir, "lesson.html")):
        sys.exit(f"no lesson page in {site_dir}: build it first with scripts/web.sh --build-only")

    def body(site, work):
        if browser == "chromium":
            b = Chromium()
            run(b, site, site_dir, CLASS_SIZES)
            b.driver.quit()
            for ratio in (2, 1.5, 1.25, 3):
                b = Chromium(ratio)
                fits(b, site, 1366, 768, ratio)
                coincidence(b, site)
                if ratio == 2:
                    touch_construction(b, site)
                    touch_find_centre(b, site)
                    touch_myfigure(b, site)
                    touch_myfigure_phone(b, site)
                b.driver.quit()
            b = Chromium()
        else:
            # MiniBrowser's window is never narrower than 447 pixels.
            b = WebKit(work)
            run(b, site, site_dir, [size for size in CLASS_SIZES if size[0] >= 447])
        # Last: it stops the server.
        offline(b, site)
        b.driver.quit()
    run_test("quelmora-lesson-", f"all lesson page checks passed in {browser}", body, site_dir)


if __name__ == "__main__":
    main()
