#!/usr/bin/python3
"""The web edition's size, start and clicks, in headless Chromium.

    bench/web.py [SITE] [RUNS]        (default build-web/site, 15 runs)

- The size of every file of the site and of all together, compressed with
  gzip -9 as a server would send them.
- The time from navigation to the first drawn canvas frame, against a plain
  page with the same layout, pictures and faces but no program, whose time is
  taken when its script at the end of the page runs: medians over RUNS, cold
  (a new browser each time) and warm (a reload in the same browser).
- The cost of one click, from the click event to the redrawn canvas, at
  device scales 1, 2, 3 and 6: the mean of 1,000 clicks, timed together.
- The lesson page: its first frame against index.html's (medians over RUNS,
  cold), and at a pixel ratio of 2 on a 1366x768 screen one redraw while
  the centre is dragged, one in line symmetry (the axis turned a step), and
  one frame of the fold, each with the copy of the changed pixels to the
  canvas: means of 200.
"""

import functools
import gzip
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import processes  # noqa: E402
import browsers  # noqa: E402

# A file of its own: the page's security policy allows no script written
# into it.
PLAIN_SCRIPT = ("document.getElementById('Label2').textContent = '0°';"
                "requestAnimationFrame(() => performance.mark('plain-first-frame'));")


def sizes(site):
    rows, total_raw, total_gzip = [], 0, 0
    for root, _, files in os.walk(site):
        for name in sorted(files):
            path = os.path.join(root, name)
            data = open(path, "rb").read()
            packed = len(gzip.compress(data, 9, mtime=0))
            rows.append((os.path.relpath(path, site), len(data), packed))
            total_raw += len(data)
            total_gzip += packed
    print(f"{'file':38} {'bytes':>8} {'gzip':>8}")
    for name, raw, packed in sorted(rows):
        print(f"{name:38} {raw:8} {packed:8}")
    print(f"{'all together':38} {total_raw:8} {total_gzip:8}")


def plain_copy(site, work):
    """The site with the page's program taken out."""
    plain = os.path.join(work, "plain")
    shutil.copytree(site, plain)
    page = os.path.join(plain, "index.html")
    html = open(page, encoding="utf-8").read()
    html = html.replace('<script src="quelmora.js"></script>', '<script src="plain.js"></script>')
    open(page, "w", encoding="utf-8").write(html)
    open(os.path.join(plain, "plain.js"), "w", encoding="utf-8").write(PLAIN_SCRIPT)
    return plain


def serve(root):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def chromium(ratio=1):
    driver = browsers.chromium(ratio)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 414, "height": 440, "deviceScaleFactor": 0, "mobile": False})
    return driver


def first_frame(driver, url, mark):
    driver.get(url)
    return driver.execute_script(
        "return new Promise(done => { const look = () => {"
        " const m = performance.getEntriesByName(arguments[0]);"
        " if (m.length) done(m[0].startTime); else setTimeout(look, 5); }; look(); });", mark)


def start_times(url, mark, runs):
    cold, warm = [], []
    for _ in range(runs):
        driver = chromium()
        try:
            cold.append(first_frame(driver, url, mark))
            warm.append(first_frame(driver, url, mark))
        finally:
            driver.quit()
    return statistics.median(cold), statistics.median(warm)


def click_cost(url, ratio):
    driver = chromium(ratio)
    try:
        first_frame(driver, url, "quelmora-first-frame")
        return driver.execute_script("""
            const b = document.getElementById('Command1'), back = document.getElementById('Command2');
            // The browser's clock is coarse, so a thousand clicks are timed
            // together.
            const t0 = performance.now();
            for (let i = 0; i < 1000; ++i)
                (i % 2 ? back : b).click();
            return [(performance.now() - t0) / 1000, document.getElementById('Picture1').width];""")
    finally:
        driver.quit()


LESSON_COSTS = """
    const canvas = document.getElementById('Picture1');
    const context = canvas.getContext('2d');
    // What the page does after each of them: the changed rectangle copied.
    const copy = function () {
        const w = Module._lesson_width(), h = Module._lesson_height();
        const r = Module.HEAP32.subarray(Module._lesson_changed() >> 2, (Module._lesson_changed() >> 2) + 4);
        if (r[0] < r[2] && r[1] < r[3])
            context.putImageData(new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, Module._lesson_pixels(),
                                                                     w * h * 4), w, h),
                                 0, 0, r[0], r[1], r[2] - r[0], r[3] - r[1]);
    };
    const time = function (step) {
        const t0 = performance.now();
        for (let i = 0; i < 200; ++i) { step(i); copy(); }
        return (performance.now() - t0) / 200;
    };
    const cx = canvas.width / 2, cy = canvas.height / 2;
    for (let i = 0; i < 30; ++i) Module._lesson_click(1);
    // The centre taken, then dragged.
    Module._lesson_press(cx, cy, 30);
    const drag = time(i => Module._lesson_drag(cx + (i % 20) * 3, cy + (i % 7) * 3));
    Module._lesson_point_reset_centre();
    Module._lesson_set_mode(1);
    // Folded, as the reflection follows the axis.
    Module._lesson_line_toggle_fold();
    while (Module._lesson_line_fold_step()) {}
    const line = time(i => Module._lesson_line_turn_axis(i % 2 ? -1 : 1));
    const fold = time(i => { if (!Module._lesson_line_fold_step()) Module._lesson_line_toggle_fold(); });
    return [drag, line, fold, canvas.width];"""


def lesson_costs(url):
    driver = browsers.chromium(2)
    try:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 1366, "height": 768, "deviceScaleFactor": 0, "mobile": False})
        first_frame(driver, url + "lesson.html", "quelmora-first-frame")
        return driver.execute_script(LESSON_COSTS)
    finally:
        driver.quit()


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web/site")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    processes.become_subreaper()
    work = tempfile.mkdtemp(prefix="quelmora-bench-")
    processes.temporary_files_in(work)
    try:
        sizes(site)
        server, url = serve(site)
        plain_server, plain_url = serve(plain_copy(site, work))
        # Alternating would need two profiles; each side gets the same runs.
        q_cold, q_warm = start_times(url, "quelmora-first-frame", runs)
        p_cold, p_warm = start_times(plain_url, "plain-first-frame", runs)
        print(f"first frame, cold: plain page {p_cold:.1f} ms, Quelmora {q_cold:.1f} ms, "
              f"ratio {q_cold / p_cold:.2f} (medians of {runs})")
        print(f"first frame, warm: plain page {p_warm:.1f} ms, Quelmora {q_warm:.1f} ms, "
              f"ratio {q_warm / p_warm:.2f} (medians of {runs})")
        for ratio in (1, 2, 3, 6):
            cost, width = click_cost(url, ratio)
            print(f"one click at device scale {ratio} (canvas {width} pixels wide): {cost * 1000:.0f} µs, "
                  f"mean of 1,000")
        l_cold, _ = start_times(url + "lesson.html", "quelmora-first-frame", runs)
        print(f"first frame, cold: index.html {q_cold:.1f} ms, lesson.html {l_cold:.1f} ms, "
              f"ratio {l_cold / q_cold:.2f} (medians of {runs})")
        drag, line, fold, width = lesson_costs(url)
        print(f"lesson page at ratio 2 (canvas {width} pixels wide), means of 200: "
              f"a redraw while dragging the centre {drag:.2f} ms, in line symmetry {line:.2f} ms, "
              f"a frame of the fold {fold:.2f} ms")
        server.shutdown()
        plain_server.shutdown()
    finally:
        processes.end_all()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
