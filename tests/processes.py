"""Every process a test starts ends with it, by process id, also on failure.

The test becomes a child subreaper, so that whatever its children start,
even daemons that leave their parent, stays its descendant; at the end each
descendant is ended by its id, and reaped.
"""

import ctypes
import os
import signal
import tempfile
import time

_libc = ctypes.CDLL(None, use_errno=True)
PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36


def become_subreaper():
    if _libc.prctl(PR_SET_CHILD_SUBREAPER, 1) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def temporary_files_in(folder):
    """What this process and every process it starts would leave in the
    temporary folder goes into `folder` instead, which the caller removes:
    Chromium leaves the folder of its singleton socket behind, Workbox its
    bundle, Qt its runtime folder."""
    os.environ["TMPDIR"] = folder
    tempfile.tempdir = folder


def ending_with_us():
    """For preexec_fn: a process group of its own, and SIGTERM when the test
    dies, however it dies."""
    os.setsid()
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def _parents():
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                # The name in parentheses may hold spaces; the parent's id
                # is the second field after it.
                parents[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
    return parents


def descendants(root=None):
    root = os.getpid() if root is None else root
    parents = _parents()
    found, frontier = [], [root]
    while frontier:
        parent = frontier.pop()
        children = [pid for pid, ppid in parents.items() if ppid == parent]
        found += children
        frontier += children
    return found


def _reap():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def _signal(pids, sig):
    for pid in pids:
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            pass


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def end_all(grace=5):
    """Ends every descendant of this process: SIGTERM, then SIGKILL for
    those still there after `grace` seconds."""
    _signal(descendants(), signal.SIGTERM)
    deadline = time.monotonic() + grace
    while time.monotonic() < deadline:
        _reap()
        if not any(alive(pid) for pid in descendants()):
            break
        time.sleep(0.05)
    _signal(descendants(), signal.SIGKILL)
    time.sleep(0.05)
    _reap()
