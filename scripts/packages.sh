# Debian packages, and a way to install only those that are missing.
# Sourced by the other scripts.

# file: cpack's Debian generator reads the program's libraries with it.
BUILD_PACKAGES="build-essential cmake qt6-base-dev file"
# Only to cut the embedded faces anew (resources/make-fonts.py), never to
# build, test or run the program.
FONT_PACKAGES="fonttools python3-brotli fonts-morisawa-bizud-gothic fonts-noto-cjk-extra"

install_missing() {
    local missing=()
    local p
    for p in "$@"; do
        # The lists overlap: each package once.
        [[ " ${missing[*]} " == *" $p "* ]] && continue
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || {
            echo "Installing ${missing[*]} needs root: run this as root, or install sudo." >&2
            return 1
        }
        sudo=(sudo)
    fi
    echo "Installing ${missing[*]}"
    # Another install may hold apt's lock for a while; wait for it.
    local wait=(-o DPkg::Lock::Timeout=600)
    "${sudo[@]}" apt-get "${wait[@]}" update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get "${wait[@]}" install -y -q --no-install-recommends "${missing[@]}"
}

# To show the window where there is no display.
HEADLESS_PACKAGES="xvfb xauth xdotool imagemagick"
# The tests: a real X session with a window manager, tools to drive and read
# it, the accessibility bus, and the validators of the desktop files.
TEST_PACKAGES="$HEADLESS_PACKAGES openbox x11-utils wmctrl procps dbus at-spi2-core
    python3 python3-pyatspi desktop-file-utils appstream"
# A real screen reader for the tests: Orca speaking through speech-dispatcher
# (whose output is written to a file), in a Japanese locale made with
# localedef.
SCREEN_READER_PACKAGES="orca speech-dispatcher locales"
# To build the Debian package and check it.
PACKAGE_PACKAGES="lintian"
# The web edition: Emscripten builds it, Python serves it.
WEB_PACKAGES="emscripten cmake make python3"
# Its tests: real browsers driven over WebDriver, ImageMagick to read their
# screenshots, and a Japanese face, so that the lesson page's words are
# measured as they are, not as blank boxes; poppler to read the sheets
# printed to PDF; zbarimg reads the page's QR code back as a phone's camera
# does.
WEB_TEST_PACKAGES="chromium chromium-driver webkit2gtk-driver xvfb python3-selenium imagemagick
    fonts-morisawa-bizud-gothic poppler-utils zbar-tools"

# Node.js and npm run the npm tools that build and check the web edition. A
# Node.js from elsewhere (NodeSource's carries its own npm, and conflicts with
# Debian's npm package) is used as it is.
install_node() {
    if command -v node >/dev/null && command -v npm >/dev/null; then
        return 0
    fi
    install_missing nodejs npm
}

PROXY_ADVICE="A proxy may be re-signing secure connections: give Node.js its
certificate with NODE_EXTRA_CA_CERTS=/path/to/proxy-certificate.pem and run this
again (README, Set-up)."

# check_registry DIR...: before the long install, whether the npm registry can
# be reached; nothing to check when every DIR's packages are installed. A
# minimal system has no tool to ask it with, nor the certificates to check
# the registry's against: those two small packages come first.
check_registry() {
    local dir needed=false
    for dir in "$@"; do
        cmp -s "$dir/package-lock.json" "$dir/node_modules/.installed-lock.json" || needed=true
    done
    $needed || return 0
    local url=https://registry.npmjs.org/ out extra=()
    if command -v npm >/dev/null; then
        out=$(npm ping --registry "$url" 2>&1) && return 0
    else
        install_missing ca-certificates
        command -v curl >/dev/null || command -v wget >/dev/null || install_missing wget
        # The proxy's certificate, given for Node.js, is trusted here too.
        if command -v curl >/dev/null; then
            [ -z "${NODE_EXTRA_CA_CERTS:-}" ] || extra=(--cacert "$NODE_EXTRA_CA_CERTS")
            out=$(curl -sS --max-time 20 "${extra[@]}" -o /dev/null "$url" 2>&1) && return 0
        else
            [ -z "${NODE_EXTRA_CA_CERTS:-}" ] || extra=("--ca-certificate=$NODE_EXTRA_CA_CERTS")
            out=$(wget -nv -T 20 -t 1 "${extra[@]}" -O /dev/null "$url" 2>&1) && return 0
        fi
    fi
    echo "The npm registry ($url) cannot be reached:" >&2
    echo "$out" | tail -n 3 >&2
    case "$out" in
    *CERT* | *certificate* | *issuer*) echo "$PROXY_ADVICE" >&2 ;;
    esac
    return 1
}

# npm_install DIR: the npm packages DIR's lockfile pins, installed again only
# when the lockfile changes, so that once they are there no network is needed.
npm_install() {
    if ! cmp -s "$1/package-lock.json" "$1/node_modules/.installed-lock.json"; then
        local log status=0
        log=$(mktemp)
        (cd "$1" && npm ci --no-audit --no-fund --no-update-notifier) >"$log" 2>&1 || status=$?
        cat "$log"
        if [ "$status" -ne 0 ]; then
            grep -q -e CERT -e certificate "$log" && echo "$PROXY_ADVICE" >&2
            rm -f "$log"
            return "$status"
        fi
        rm -f "$log"
        cp "$1/package-lock.json" "$1/node_modules/.installed-lock.json"
    fi
}
