#!/usr/bin/python3
"""Start-up of Quelmora's window against an empty fixed-size window.

    bench/startup.py BUILD_DIR ROUNDS

Runs both probes in the environment it is given (set QT_QPA_PLATFORM and
DISPLAY), in pairs, alternating which goes first, and prints the medians of
the paired ratios for the time to the mapped window and to the first frame,
and for the peak memory. Each probe times itself from the moment this
script starts it, and ends at its first frame.
"""

import os
import statistics
import subprocess
import sys
import time


def run(probe):
    env = dict(os.environ, QUELMORA_PROBE_T0=str(time.clock_gettime_ns(time.CLOCK_MONOTONIC)))
    out = subprocess.run([probe], env=env, check=True, capture_output=True, text=True).stdout
    fields = out.split()
    values = dict(zip(fields[::2], map(float, fields[1::2])))
    return values["mapped_ms"], values["frame_ms"], values["peak_kib"]


def main():
    build, rounds = sys.argv[1], int(sys.argv[2])
    empty = os.path.join(build, "bench", "probe_empty")
    form1 = os.path.join(build, "bench", "probe_form1")
    for probe in (empty, form1):  # warm the caches
        run(probe)
    pairs = []
    for r in range(rounds):
        order = (empty, form1) if r % 2 == 0 else (form1, empty)
        result = {probe: run(probe) for probe in order}
        pairs.append((result[empty], result[form1]))

    platform = os.environ.get("QT_QPA_PLATFORM", "?")
    for i, what in enumerate(("mapped window", "first frame", "peak memory")):
        e = statistics.median(p[0][i] for p in pairs)
        f = statistics.median(p[1][i] for p in pairs)
        ratio = statistics.median(p[1][i] / p[0][i] for p in pairs)
        unit = "KiB" if i == 2 else "ms"
        print(f"{platform:10} {what:14} empty {e:9.1f} {unit:3}  Quelmora {f:9.1f} {unit:3}"
              f"  median of paired ratios {ratio:.3f}  ({rounds} pairs)")


if __name__ == "__main__":
    main()
