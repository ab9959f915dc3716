#!/usr/bin/env bash
# Start-up to first frame: Quelmora's window against an empty fixed-size
# window, both built the same way, on the offscreen platform and under Xvfb.
# Prints the ratio of median times, the peak memory of both and their
# instruction counts.
#
#   bench/startup.sh [BUILD_DIR]     (default build-bench, configured with
#                                     -DQUELMORA_BUILD_BENCH=ON)
# Needs hyperfine, time, valgrind, xvfb and python3 from Debian.
set -euo pipefail
build=$(realpath "${1:-build-bench}")
empty=$build/bench/probe_empty
form1=$build/bench/probe_form1
rounds=${ROUNDS:-6}
runs=${RUNS:-10}
work=$(mktemp -d)
. "$(dirname "$0")/../scripts/xvfb.sh"
trap 'xvfb_stop; rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Rounds alternate between the two, so a slow spell of the machine falls on both.
times() {
    local platform=$1
    for r in $(seq "$rounds"); do
        hyperfine -N --warmup 2 --runs "$runs" --export-json "$work/$platform-$r.json" \
            "$empty" "$form1" >/dev/null 2>&1
    done
    python3 - "$work" "$platform" <<'PY'
import json, pathlib, statistics, sys
work, platform = pathlib.Path(sys.argv[1]), sys.argv[2]
times = {}
for f in sorted(work.glob(f"{platform}-*.json")):
    for r in json.loads(f.read_text())["results"]:
        times.setdefault(r["command"].rsplit("/", 1)[1], []).extend(r["times"])
e, f = statistics.median(times["probe_empty"]), statistics.median(times["probe_form1"])
print(f"{platform:10} time    empty {e * 1000:6.1f} ms   Quelmora {f * 1000:6.1f} ms   ratio {f / e:.2f}"
      f"   ({len(times['probe_empty'])} runs each)")
PY
}

peak() {
    local program=$1
    for _ in 1 2 3 4 5; do
        /usr/bin/time -f %M "$program" 2>&1 >/dev/null | tail -n 1
    done | median
}

# Of the program itself, not of helpers it forks (Qt may start dbus-launch).
count() {
    valgrind --tool=callgrind --child-silent-after-fork=yes --callgrind-out-file=/dev/null "$1" 2>&1 |
        awk '/Collected/ { print $NF }'
}

# One line comparing what MEASURE says of the two probes.
compare() {
    local platform=$1 what=$2 measure=$3 e f
    e=$($measure "$empty")
    f=$($measure "$form1")
    awk -v p="$platform" -v w="$what" -v e="$e" -v f="$f" \
        'BEGIN { printf "%-10s %-13s empty %10d   Quelmora %10d   ratio %.2f\n", p, w, e, f, f / e }'
}

measure() {
    times "$1"
    compare "$1" "peak KiB" peak
    compare "$1" instructions count
}

export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY
measure offscreen

xvfb_start
export QT_QPA_PLATFORM=xcb
measure xvfb
