#!/usr/bin/python3
"""Debian's Orca, started as /usr/bin/orca starts it, less its look for
other instances: that looks at every process of the user on the machine,
and would refuse to start beside another test's Orca, or (with --replace)
end it, although each listens on a session and a display of its own.

    run_orca.py PREFS_DIR [DEBUG_FILE]
"""

import sys

from orca import debug


def main():
    prefs = sys.argv[1]
    if len(sys.argv) > 2:
        debug.debugLevel = debug.LEVEL_ALL
        debug.eventDebugLevel = debug.LEVEL_OFF
        debug.debugFile = open(sys.argv[2], "w")
    from orca import orca
    manager = orca.getSettingsManager()
    # Left to itself, Orca reads a page through as it loads, moving the
    # point it reads from past the buttons the test then presses Tab on.
    manager.activate(prefs, {"sayAllOnLoad": False, "pageSummaryOnLoad": False})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
