#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quelmora.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

install_missing $BUILD_PACKAGES

# A build of its own, without the tests and what they need.
build=${BUILD_DIR:-build-run}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build "$build" --parallel "$(nproc)" --target quelmora
program=$(realpath "$build/window/quelmora")

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

echo "There is no display here, so Quelmora runs on a virtual X server and a screenshot of its window is saved instead."
install_missing $HEADLESS_PACKAGES

. scripts/xvfb.sh
app=""
cleanup() {
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    xvfb_stop
}
trap cleanup EXIT
xvfb_start 640x480x24

"$program" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Quelmora')
sleep 1 # the first frame

shot=$(realpath "$build")/quelmora-screenshot.png
import -window "$window" "$shot"
echo "Screenshot: $shot"
