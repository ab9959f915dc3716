#!/usr/bin/python3
"""Quelmora in a real X session, used as a person and a screen reader use it.

    e2e.py PROGRAM [SCREENSHOT]

Starts its own Xvfb (on a free display), a session bus with the
accessibility bus, and openbox; runs PROGRAM; drives it with xdotool; reads
the screen with ImageMagick's import and the window's properties with xprop;
and talks to it over AT-SPI with pyatspi. Saves the first frame to SCREENSHOT
if given. Every process it starts is ended by its id, also on failure.

Whatever it checks on the screen it waits for, not for a guess at when the
program is done: the machine may be busy.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import processes  # noqa: E402
from checking import Failed, check  # noqa: E402
from window import BUTTONS_SPOKEN as SPOKEN, SPOKEN as ALL_SPOKEN, TWIPS_PER_PIXEL, rect  # noqa: E402

YELLOW = (255, 255, 128)
RED = (255, 0, 0)
BLACK = (0, 0, 0)
BAR = (255, 0, 51)


def centre(name):
    x, y, w, h = rect(name)
    return x + w // 2, y + h // 2


def drawing_area():
    x, y, w, h = rect("Picture1")
    return x + 1, y + 1, w - 2, h - 2


def dot_centre():
    """(60, 40) in the box's user units: 49.75 by 49.687439 twips."""
    x, y, _, _ = drawing_area()
    return x + 60 * 49.75 / TWIPS_PER_PIXEL, y + 40 * 49.687439 / TWIPS_PER_PIXEL


class Shot:
    """A screenshot of one window, from a binary PPM."""

    def __init__(self, ppm):
        fields = ppm.split(maxsplit=4)
        assert fields[0] == b"P6" and fields[3] == b"255", fields[:4]
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = fields[4]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def region(self, box):
        x0, y0, w, h = box
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                yield x, y, self.at(x, y)

    def crop(self, box):
        return [c for _, _, c in self.region(box)]

    def count(self, box, predicate):
        return sum(1 for c in self.crop(box) if predicate(c))

    def red_outside_dot(self):
        cx, cy = dot_centre()
        clear = 2 * 49.75 / TWIPS_PER_PIXEL + 1.5 + 1
        return sum(1 for x, y, c in self.region(drawing_area())
                   if c == RED and (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 > clear ** 2)


class Session:
    def __init__(self, program):
        self.program = program
        self.processes = []
        self.home = tempfile.mkdtemp(prefix="quelmora-e2e-")
        os.chmod(self.home, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                 "QT_QPA_PLATFORM", "QT_SCALE_FACTOR")}
        self.env.update(HOME=self.home, XDG_RUNTIME_DIR=self.home, TMPDIR=self.home,
                        XDG_CONFIG_HOME=os.path.join(self.home, ".config"), LANG="C.UTF-8")
        self.app = None
        self.window = None

    def start(self, *argv, **kwargs):
        p = subprocess.Popen(argv, env=kwargs.pop("env", self.env),
                             preexec_fn=processes.ending_with_us, **kwargs)
        self.processes.append(p)
        return p

    def run(self, *argv, check=True, timeout=20):
        return subprocess.run(argv, env=self.env, check=check, timeout=timeout,
                              capture_output=True, text=True).stdout

    def __enter__(self):
        try:
            self.start_session()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def start_session(self):
        self.start_x_server()

        bus = self.start("dbus-daemon", "--session", "--nofork", "--print-address=1",
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        self.start("/usr/libexec/at-spi-bus-launcher", "--launch-immediately",
                   stderr=subprocess.DEVNULL)

        # openbox names itself on the root window early in its start-up; a
        # window mapped before it has finished may stay unmapped. It runs
        # the --startup command once it manages windows.
        self.wm_log = os.path.join(self.home, "openbox.log")
        ready = os.path.join(self.home, "openbox-ready")
        with open(self.wm_log, "w") as log:
            wm = self.start("openbox", "--sm-disable", "--startup", f"touch {ready}",
                            stdout=log, stderr=subprocess.STDOUT)

        def wm_ready():
            if wm.poll() is not None:
                with open(self.wm_log) as log:
                    raise Failed(f"openbox ended at start: {log.read().strip()}")
            return os.path.exists(ready)
        self.wait_for(wm_ready, "the window manager has started", 30)

    def start_x_server(self):
        read, write = os.pipe()
        # -noreset: a server resets when its last client leaves, and would
        # refuse connections for a moment after the probe below.
        xvfb = self.start("Xvfb", "-displayfd", str(write), "-noreset",
                          "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                          pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.env["DISPLAY"] = ":" + f.readline().strip()

        def answers():
            if xvfb.poll() is not None:
                raise Failed("Xvfb started")
            return subprocess.run(["xdpyinfo"], env=self.env, capture_output=True).returncode == 0
        self.wait_for(answers, "the X server answers")

    def launch(self):
        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.app = self.start(self.program, env=env)
        self.window = self.run("xdotool", "search", "--sync", "--onlyvisible", "--name",
                               "^Quelmora").split()[0]

    def __exit__(self, *exc):
        processes.end_all()
        shutil.rmtree(self.home, ignore_errors=True)

    def wait_for(self, condition, what, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.05)
        raise Failed(f"timed out waiting until {what}")

    def xprop(self, prop):
        return self.run("xprop", "-id", self.window, prop)

    def shot(self):
        return Shot(subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"], env=self.env,
                                   check=True, capture_output=True, timeout=20).stdout)

    def until(self, condition, what, timeout=20):
        """The first screenshot for which condition holds."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.shot()
            if condition(shot):
                return shot
            if time.monotonic() > deadline:
                raise Failed(f"timed out waiting until {what}")
            time.sleep(0.05)

    def click(self, name, times=1):
        x, y = centre(name)
        self.run("xdotool", "mousemove", "--window", self.window, str(x), str(y),
                 "click", "--repeat", str(times), "--delay", "15", "1", timeout=60)

    def keys(self, *keys):
        for key in keys:
            self.run("xdotool", "key", "--delay", "30", key)


class Reader:
    """The program as a screen reader sees it, over AT-SPI."""

    def __init__(self, session):
        os.environ["DISPLAY"] = session.env["DISPLAY"]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
        import pyatspi  # only now: it finds the bus through the environment
        self.pyatspi = pyatspi
        self.app = None
        self.session = session
        session.wait_for(self._find_app, "the program shows on the accessibility bus", 20)
        self.events = []
        pyatspi.Registry.registerEventListener(self.events.append, "object:text-changed",
                                               "object:state-changed:showing")

    def _find_app(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "quelmora":
                self.app = app
                return True
        return False

    def find(self, predicate):
        queue = [self.app]
        while queue:
            node = queue.pop(0)
            try:
                if predicate(node):
                    return node
                queue.extend(node.getChildAtIndex(i) for i in range(node.childCount))
            except Exception:
                continue
        return None

    def named(self, name):
        return self.find(lambda a: a.name == name)

    def press(self, name):
        button = self.named(name)
        action = button.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("Press"))

    def angle(self):
        text = self.named("回転の角度").queryText()
        return text.getText(0, text.characterCount)

    def wait_angle(self, angle, what):
        """Until the program has handled the commands that lead to angle."""
        self.session.wait_for(lambda: self.angle() == angle, what, 20)
        print(f"ok - {what}", flush=True)

    def pump(self, seconds):
        """Lets pyatspi deliver the events that have arrived."""
        from gi.repository import GLib
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.pending():
                context.iteration(False)
            time.sleep(0.02)


def window_properties(s):
    check("Quelmoraな図形" in s.xprop("_NET_WM_NAME"), "caption is Quelmoraな図形")
    info = s.run("xwininfo", "-id", s.window)
    width = int(re.search(r"Width: (\d+)", info).group(1))
    height = int(re.search(r"Height: (\d+)", info).group(1))
    check((width, height) == (414, 440), f"client area 414 x 440 (got {width} x {height})")
    hints = s.xprop("WM_NORMAL_HINTS")
    check("minimum size: 414 by 440" in hints and "maximum size: 414 by 440" in hints,
          "minimum and maximum size hints are both 414 x 440")

    # _MOTIF_WM_HINTS: flags, functions, decorations. Where a field is given
    # and its "all" bit is clear, the bits list what is allowed.
    motif = [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", s.xprop("_MOTIF_WM_HINTS"))]
    check(len(motif) >= 3, "the window sets _MOTIF_WM_HINTS")
    flags, functions, decorations = motif[:3]
    if flags & 1:
        check(not functions & 1 and not functions & (8 | 16),
              "no minimise or maximise function")
        check(functions & 32, "the close function stays")
    if flags & 2:
        check(not decorations & 1 and not decorations & (32 | 64),
              "no minimise or maximise box")
    check(flags & 3, "_MOTIF_WM_HINTS restricts functions or decorations")
    check("Icon (32 x 32)" in s.run("xprop", "-id", s.window, "-notype", "_NET_WM_ICON"),
          "a 32 x 32 icon in _NET_WM_ICON")

    s.run("xdotool", "windowsize", s.window, "600", "600")
    time.sleep(0.3)
    info = s.run("xwininfo", "-id", s.window)
    check("Width: 414" in info and "Height: 440" in info, "the window cannot be resized")


def label_shows(angle_shot):
    """The label shows what it shows in angle_shot. The label and the box
    are painted in one pass, so the box then shows the same state too."""
    label = rect("Label2")
    return lambda shot: shot.crop(label) == angle_shot.crop(label)


def first_frame(s, screenshot):
    area = drawing_area()
    x, y, w, h = rect("Label2")
    shot = s.until(lambda shot: shot.count(area, lambda c: c == YELLOW) > area[2] * area[3] // 2
                   and shot.count((x + w // 2, y, w - w // 2, h), lambda c: max(c) < 100) > 100,
                   "the first frame is shown")
    if screenshot:
        subprocess.run(["import", "-window", s.window, screenshot], env=s.env, check=True)
    check((shot.width, shot.height) == (414, 440), "the screenshot is the client area")

    for name, ink in (("Image1", lambda c: c[0] < 120 and c[1] < 40),
                      ("Image2", lambda c: min(c) > 230)):
        box = rect(name)
        total = box[2] * box[3]
        check(shot.count(box, lambda c: c == BAR) > total // 3, f"{name} is the red bar")
        check(shot.count(box, ink) > 100, f"{name} carries its lettering")

    cx, cy = dot_centre()
    check(shot.at(int(cx), int(cy)) == RED, "the centre dot is red")
    check(shot.count(area, lambda c: c == BLACK) > 500, "the copy is drawn in black")
    check(shot.red_outside_dot() == 0, "at 0° the copy hides the red figure")
    check(set(shot.crop(area)) <= {YELLOW, RED, BLACK}, "the box holds only its three colours")

    check(all(c == YELLOW for c in shot.crop((x, y, w // 2, h))), "the label's left half is empty")
    check(shot.count((x + w // 2, y, w - w // 2, h), lambda c: max(c) < 100) > 100,
          "the angle stands at the right of the label")
    for name in SPOKEN:
        x, y, w, h = rect(name)
        check(shot.count((x + 4, y + 4, w - 8, h - 8), lambda c: max(c) < 110) > 20,
              f"{name} shows its caption")
    return shot


def clicks(s, reader, start):
    """Returns the window at 180°."""
    s.click("Command1", 30)
    reader.wait_angle("180度", "30 clicks on ↓●↑ read 180度")
    # Every angle on the way shows red; only 0° and 180° do not.
    at180 = s.until(lambda shot: not label_shows(start)(shot) and shot.red_outside_dot() == 0,
                    "the start figure at 180° hides the red figure")
    print("ok - the start figure at 180° hides the red figure", flush=True)

    s.click("Command4")
    reader.wait_angle("0度", "正三角形 sets the angle to 0°")
    s.click("Command1", 30)
    reader.wait_angle("180度", "the triangle turned to 180°")
    shot = s.until(label_shows(at180), "the label shows 180° again")
    check(shot.red_outside_dot() > 100, "the triangle at 180° leaves red showing")

    s.click("Command2", 31)
    reader.wait_angle("-6度", "31 clicks on ↑●↓ read -6度")
    return at180


def keyboard(s, reader, start):
    area = drawing_area()
    s.click("Command3")
    reader.wait_angle("0度", "？ brings back the start figure at 0°")
    s.until(lambda shot: shot.crop(area) == start.crop(area), "the box shows the start figure")
    s.click("Picture1")  # the box takes the focus, as at start
    s.keys("Tab", "space")
    reader.wait_angle("6度", "Tab from the drawing box reaches ↓●↑, space presses it")
    s.until(lambda shot: shot.red_outside_dot() > 0, "the copy turned")
    s.keys("Tab", "space")
    reader.wait_angle("0度", "the next Tab reaches ↑●↓")
    s.until(lambda shot: shot.crop(area) == start.crop(area), "the box shows the start figure again")
    s.keys("Tab", "Tab", "space")
    triangle = s.until(lambda shot: shot.crop(area) != start.crop(area),
                       "two more Tabs reach 正三角形, which shows the triangle")
    print("ok - two more Tabs reach 正三角形, which shows the triangle", flush=True)
    s.keys("Tab", "Tab", "Tab", "space")
    s.until(lambda shot: shot.crop(area) != triangle.crop(area),
            "three more reach 正六角形, which shows the hexagon")
    print("ok - three more reach 正六角形, which shows the hexagon", flush=True)
    s.keys("Tab", "Tab", "space")
    reader.wait_angle("6度", "Tab goes round through the drawing box back to ↓●↑")
    s.keys("Return")
    reader.wait_angle("12度", "Enter presses the focused button")


def screen_reader(s, reader):
    s.click("Command3")
    reader.wait_angle("0度", "the label reads 0度")
    for button, spoken in SPOKEN.items():
        node = reader.named(spoken)
        check(node is not None and node.getRoleName() == "push button",
              f"{button} is a button named {spoken}")
    box = reader.named(ALL_SPOKEN["Picture1"])
    check(box is not None and box.getRoleName() == "image", "the drawing box is an image")
    check(box.description == "はじめの図形。写しは回していません。写しは元の図形にぴったり重なっています。",
          f"the drawing box describes the picture ({box.description})")
    label = reader.named("回転の角度")
    check(label.getRoleName() == "status bar", "the label is a status bar")
    reader.events.clear()
    reader.press(SPOKEN["Command1"])
    reader.wait_angle("6度", "pressing ↓●↑ over AT-SPI reads 6度")
    reader.pump(1)
    check(any(e.type.startswith("object:text-changed") and e.source is not None
              and e.source.name == "回転の角度" for e in reader.events),
          "the label tells of its new text")
    shown = [e.source.name for e in reader.events if e.type == "object:state-changed:showing"
             and e.detail1 == 1 and e.source is not None and e.source.getRoleName() == "notification"]
    check(shown == ["6度"], f"a notification appears once, saying 6度 ({shown})")


def close(s):
    s.run("wmctrl", "-i", "-c", s.window)
    try:
        code = s.app.wait(timeout=10)
    except subprocess.TimeoutExpired:
        raise Failed("closing the window ends the program")
    check(code == 0, f"closing the window ends the program with exit code 0 (got {code})")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    screenshot = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    processes.become_subreaper()
    try:
        with Session(program) as s:
            s.launch()
            window_properties(s)
            start = first_frame(s, screenshot)
            reader = Reader(s)
            clicks(s, reader, start)
            keyboard(s, reader, start)
            screen_reader(s, reader)
            close(s)
        left = [pid for pid in processes.descendants() if processes.alive(pid)]
        check(not left, f"every process the test started has ended (left: {left})")
    except Failed as failure:
        print(f"not ok - {failure}", flush=True)
        sys.exit(1)
    print("all end-to-end checks passed")


if __name__ == "__main__":
    main()
