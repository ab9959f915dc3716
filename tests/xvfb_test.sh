#!/usr/bin/env bash
# xvfb_start fails with a message when Xvfb ends at start, instead of
# waiting for ever; xvfb_stop ends Xvfb and leaves no folder behind.
set -uo pipefail
xvfb_sh=$(realpath "$(dirname "$0")/../scripts/xvfb.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/tmp"
printf '#!/bin/sh\necho "Fatal server error: no screens found" >&2\nexit 1\n' >"$work/bin/Xvfb"
chmod +x "$work/bin/Xvfb"

fail() { echo "not ok - $*"; exit 1; }
ok() { echo "ok - $*"; }
left_behind() { [ -n "$(ls -A "$work/tmp")" ]; }

said=$(TMPDIR=$work/tmp PATH=$work/bin:$PATH timeout 20 \
    bash -c '. "$1"; unset XDG_RUNTIME_DIR; xvfb_start' _ "$xvfb_sh" 2>&1)
code=$?
[ $code -ne 124 ] || fail "xvfb_start waits for ever when Xvfb ends at start"
[ $code -ne 0 ] || fail "xvfb_start succeeds when Xvfb ends at start"
grep -q "Xvfb did not start" <<<"$said" || fail "no message when Xvfb ends at start: $said"
grep -q "no screens found" <<<"$said" || fail "Xvfb's own words are not shown: $said"
left_behind && fail "a failed start leaves $(ls "$work/tmp") behind"
ok "a failed start says so and ends"

TMPDIR=$work/tmp timeout 30 bash -c '
    . "$1"
    unset XDG_RUNTIME_DIR
    xvfb_start 320x200x24 || exit 2
    xdpyinfo >/dev/null 2>&1 || exit 3
    [ -d "$XDG_RUNTIME_DIR" ] || exit 4
    echo "$xvfb_pid" >"$2"
    xvfb_stop
    [ -z "${XDG_RUNTIME_DIR:-}" ] || exit 5' _ "$xvfb_sh" "$work/pid"
code=$?
[ $code -eq 0 ] || fail "starting and stopping a real Xvfb (step $code)"
kill -0 "$(cat "$work/pid")" 2>/dev/null && fail "Xvfb still runs after xvfb_stop"
left_behind && fail "xvfb_stop leaves $(ls "$work/tmp") behind"
ok "a real Xvfb answers, then ends with nothing left behind"
