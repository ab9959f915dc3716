"""A real screen reader for the tests: Orca, speaking in Japanese through
speech-dispatcher, whose output module writes what it is asked to say to a
file instead of a sound card.

Everything runs in a session of its own (tests/e2e/e2e.py's Session: Xvfb,
a session bus with the accessibility bus, openbox), in a private home with
Orca's own settings and a Japanese locale made with localedef. Every process
ends by its id with the session.
"""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from e2e import Failed, Session  # noqa: E402

# The same symbol tables as Debian's own configuration, so that what is
# written down is what a synthesiser would be given: at Orca's default
# punctuation level they drop "°", for one.
SPEECHD_CONF = """\
CommunicationMethod "unix_socket"
SocketPath "{socket}"
LogLevel 3
LogDir "{home}/speechd-log"
DefaultModule capture
AddModule "capture" "sd_generic" "capture.conf"
DefaultLanguage "ja"
AudioOutputMethod "libao"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
"""

# $DATA comes quoted for the shell by the module; one utterance a line.
CAPTURE_CONF = """\
GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {spoken}"
GenericLanguage "ja" "ja" "utf-8"
AddVoice "ja" "FEMALE1" "ja"
DefaultVoice "ja"
"""


def make_locale(home):
    """ja_JP.UTF-8 in a folder of the test's own, for LOCPATH: the system's
    locales are left as they are."""
    where = os.path.join(home, "locale")
    os.makedirs(where, exist_ok=True)
    result = subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8",
                             os.path.join(where, "ja_JP.UTF-8")],
                            capture_output=True, text=True, timeout=120)
    # localedef warns and exits 1 for harmless things; what counts is the result.
    if not os.path.exists(os.path.join(where, "ja_JP.UTF-8", "LC_CTYPE")):
        raise Failed(f"localedef made ja_JP.UTF-8: {result.stderr.strip()}")
    return where


class Speech:
    """What Orca has asked the synthesiser to say, in order."""

    def __init__(self, path):
        self.path = path
        self.heard = 0

    def text(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def mark(self):
        """From here on, wait_for looks only at what is said after now."""
        self.heard = len(self.text())

    def since_mark(self):
        return self.text()[self.heard:]

    def wait_for(self, *words, what=None, timeout=30):
        """Until every one of words has been said since the mark; returns
        what was said. Fails naming what was said instead."""
        deadline = time.monotonic() + timeout
        while True:
            said = self.since_mark()
            if all(w in said for w in words):
                print(f"ok - {what or ' '.join(words)}: heard {said.strip()!r}", flush=True)
                return said
            if time.monotonic() > deadline:
                raise Failed(f"timed out waiting to hear {words!r} ({what}); "
                             f"heard {said.strip()!r}")
            time.sleep(0.05)


class OrcaSession(Session):
    """A Session with Orca listening, in Japanese."""

    def __init__(self, program):
        super().__init__(program)
        self.speech = Speech(os.path.join(self.home, "spoken.txt"))
        self.env.update(LANG="ja_JP.UTF-8", LANGUAGE="ja", LC_ALL="ja_JP.UTF-8",
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"))

    def start_session(self):
        self.env["LOCPATH"] = make_locale(self.home)
        super().start_session()
        self.start_speech()
        self.start_orca()

    def start_speech(self):
        conf = os.path.join(self.home, "speechd")
        os.makedirs(os.path.join(conf, "modules"))
        socket = os.path.join(self.home, "speechd.sock")
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(socket=socket, home=self.home))
        with open(os.path.join(conf, "modules", "capture.conf"), "w") as f:
            f.write(CAPTURE_CONF.format(spoken=self.speech.path))
        os.makedirs(os.path.join(self.home, "speechd-log"))
        # The module opens a sound device even though it plays nothing:
        # libao's null device, chosen in the home's own ~/.libao.
        with open(os.path.join(self.home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        self.start("speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", conf,
                   "--socket-path", socket, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for(lambda: os.path.exists(socket), "speech-dispatcher listens", 30)

    def start_orca(self):
        prefs = os.path.join(self.home, "orca")
        os.makedirs(prefs)
        self.orca_log = os.path.join(self.home, "orca-debug.out")
        self.start("/usr/bin/python3", os.path.join(HERE, "run_orca.py"), prefs, self.orca_log,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Orca says it has started once it listens.
        self.wait_for(lambda: self.speech.text().strip(), "Orca speaks", 60)

    def keys(self, *keys):
        for key in keys:
            self.run("xdotool", "key", "--delay", "30", key)
