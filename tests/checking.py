"""What every test script reports with: a check that says "ok - …" or fails
with what was expected, and a wait on a condition that fails the same way."""

import time


class Failed(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failed(what)
    print(f"ok - {what}", flush=True)


def wait_for(condition, what, timeout=20, every=0.05, ignoring=()):
    """The condition's first true value. An exception of a kind in
    `ignoring` counts as not yet."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except ignoring:
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failed(f"timed out waiting until {what}")
        time.sleep(every)
