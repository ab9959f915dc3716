#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#
#   scripts/test.sh             unit, widget and end-to-end tests, and the web
#                               edition built and tested in Chromium and WebKitGTK,
#                               and checked by Lighthouse and axe-core
#   scripts/test.sh --package   then also builds the Debian package, checks it
#                               with lintian, installs it and runs the
#                               end-to-end test on /usr/bin/quelmora
#   scripts/test.sh --sanitize  then also builds with AddressSanitizer, LeakSanitizer
#                               and UndefinedBehaviorSanitizer and runs every test
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

package=false
sanitize=false
for arg in "$@"; do
    case "$arg" in
    --package) package=true ;;
    --sanitize) sanitize=true ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
    esac
done

check_registry web tests/web
install_missing $BUILD_PACKAGES $TEST_PACKAGES $SCREEN_READER_PACKAGES $WEB_PACKAGES $WEB_TEST_PACKAGES

# The web edition, which the browser tests below load.
scripts/web.sh --build-only
# The web's own checkers (Lighthouse, axe-core), as their lockfile pins them.
install_node
npm_install tests/web
site=$(realpath "${WEB_BUILD_DIR:-build-web}/site")

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELMORA_WEB_TESTS=ON -DQUELMORA_WEB_SITE="$site"
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"

if $package; then
    install_missing $PACKAGE_PACKAGES
    (cd "$build" && cpack -G DEB)
    deb=$(realpath "$build"/quelmora_*_"$(dpkg --print-architecture)".deb)
    lintian --fail-on error,warning "$deb"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb"
    echo "Installed $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB package," \
        "$(dpkg-query -W -f='${Installed-Size}' quelmora) KiB installed"
    /usr/bin/python3 tests/e2e/e2e.py /usr/bin/quelmora
fi

if $sanitize; then
    cmake --preset sanitize
    cmake --build --preset sanitize --parallel "$(nproc)"
    ctest --preset sanitize --parallel "$(nproc)"
fi
