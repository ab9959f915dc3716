#!/usr/bin/env bash
# Start-up of Quelmora's window against an empty fixed-size window, both
# built the same way, on the offscreen platform and under Xvfb: the time to
# the mapped window and to the first frame and the peak memory, as medians
# of paired ratios (bench/startup.py), and the instructions to the first
# frame (callgrind).
#
#   bench/startup.sh [BUILD_DIR]     (default build-bench, configured with
#                                     -DQUELMORA_BUILD_BENCH=ON)
# ROUNDS sets the number of pairs (default 31). Needs xvfb, valgrind and
# python3 from Debian.
set -euo pipefail
here=$(dirname "$0")
build=$(realpath "${1:-build-bench}")
rounds=${ROUNDS:-31}
. "$here/../scripts/xvfb.sh"
trap xvfb_stop EXIT

# Of the program itself, not of helpers it forks (Qt may start dbus-launch).
count() {
    QUELMORA_PROBE_T0=0 valgrind --tool=callgrind --child-silent-after-fork=yes \
        --callgrind-out-file=/dev/null "$1" 2>&1 | awk '/Collected/ { print $NF }'
}

instructions() {
    local e f
    e=$(count "$build/bench/probe_empty")
    f=$(count "$build/bench/probe_form1")
    awk -v p="$1" -v e="$e" -v f="$f" \
        'BEGIN { printf "%-10s instructions   empty %10d     Quelmora %10d      ratio %.3f\n", p, e, f, f / e }'
}

export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY
/usr/bin/python3 "$here/startup.py" "$build" "$rounds"
instructions offscreen

xvfb_start
export QT_QPA_PLATFORM=xcb
/usr/bin/python3 "$here/startup.py" "$build" "$rounds"
instructions xcb
