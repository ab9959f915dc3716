#!/usr/bin/env bash
# Instructions per redraw, with the copy to the screen: callgrind counts only
# inside redrawOnce, over a fixed number of redraws.
#
#   bench/redraw-instructions.sh [BUILD_DIR] [REDRAWS]
set -euo pipefail
build=$(realpath "${1:-build-bench}")
count=${2:-2000}
total=$(QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    --toggle-collect='*redrawOnce*' "$build/bench/bench_redraw" --count "$count" 2>&1 |
    awk '/Collected/ { print $NF }')
[ -n "$total" ] || { echo "bench_redraw did not run under callgrind" >&2; exit 1; }
awk -v t="$total" -v n="$count" 'BEGIN { printf "%d instructions per redraw (%d redraws)\n", t / n, n }'
