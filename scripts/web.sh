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

install_missing $WEB_PACKAGES

# Debian's Emscripten finds its JavaScript tools among Debian's Node modules.
export NODE_PATH=/usr/share/nodejs
build=${WEB_BUILD_DIR:-build-web}
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel
cmake --build "$build" --parallel "$(nproc)"
site=$(realpath "$build/site")
echo "The web edition is in $site"

if $serve; then
    echo "Serving it at http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
fi
