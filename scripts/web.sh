#!/usr/bin/env bash
# Installs what is missing, builds the web edition into build-web/site/, and
# serves that folder at http://127.0.0.1:8000/.
#
#   scripts/web.sh                build, then serve (Ctrl+C stops the server)
#   scripts/web.sh --port 8080    serve on another port
#   scripts/web.sh --build-only   build, and stop there
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

serve=true
port=8000
while [ $# -gt 0 ]; do
    case "$1" in
    --build-only) serve=false ;;
    --port) port=${2:?--port needs a number}; shift ;;
    --port=*) port=${1#--port=} ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
    shift
done
case "$port" in
'' | *[!0-9]*) echo "not a port number: $port" >&2; exit 2 ;;
esac

check_registry web
install_missing $WEB_PACKAGES
install_node
# Workbox, which makes the service worker, as the lockfile pins it.
npm_install web

# Debian's Emscripten finds its JavaScript tools among Debian's Node modules.
export NODE_PATH=/usr/share/nodejs
build=${WEB_BUILD_DIR:-build-web}
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel
cmake --build "$build" --parallel "$(nproc)"
site=$(realpath "$build/site")
files=0 bytes=0 packed=0
while IFS= read -r -d '' file; do
    files=$((files + 1))
    bytes=$((bytes + $(stat -c %s "$file")))
    packed=$((packed + $(gzip -9 -c "$file" | wc -c)))
done < <(find "$site" -type f -print0)
echo "The web edition is in $site:"
awk -v f="$files" -v b="$bytes" -v p="$packed" 'BEGIN {
    printf "%d files, %.1f KiB, %.1f KiB as a web server sends them gzip-compressed\n", f, b / 1024, p / 1024 }'

if $serve; then
    echo "Serving it at http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
fi
