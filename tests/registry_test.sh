#!/usr/bin/env bash
# Before the long install, the scripts ask the npm registry once: a proxy
# that re-signs secure connections is named with the way round it, a
# reachable registry lets the install go on, and with every package there
# nothing is asked. A stand-in npm plays the registry.
set -uo pipefail
packages_sh=$(realpath "$(dirname "$0")/../scripts/packages.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/dir/node_modules"
echo '{"lockfileVersion": 3}' >"$work/dir/package-lock.json"

fail() { echo "not ok - $*"; exit 1; }
ok() { echo "ok - $*"; }
npm_says() {
    printf '#!/bin/sh\necho "%s" >&2\nexit %s\n' "$1" "$2" >"$work/bin/npm"
    chmod +x "$work/bin/npm"
}
check() { PATH=$work/bin:$PATH bash -c '. "$1"; check_registry "$2"' _ "$packages_sh" "$work/dir" 2>&1; }

npm_says "npm ERR! code SELF_SIGNED_CERT_IN_CHAIN" 1
said=$(check) && fail "a re-signing proxy lets the install go on"
grep -q NODE_EXTRA_CA_CERTS <<<"$said" || fail "a re-signing proxy is not named with its way round: $said"
ok "a re-signing proxy stops the scripts with the advice"

npm_says "npm ERR! network timeout" 1
said=$(check) && fail "an unreachable registry lets the install go on"
grep -q NODE_EXTRA_CA_CERTS <<<"$said" && fail "a timeout is taken for a proxy: $said"
ok "an unreachable registry stops the scripts"

npm_says "PONG" 0
check >/dev/null || fail "a reachable registry stops the scripts"
cp "$work/dir/package-lock.json" "$work/dir/node_modules/.installed-lock.json"
npm_says "npm ERR! code SELF_SIGNED_CERT_IN_CHAIN" 1
check >/dev/null || fail "the registry is asked with every package installed"
ok "a reachable registry, or none needed, lets the install go on"

# The test scripts' caches are no change of the checkout's.
root=$(dirname "$packages_sh")/..
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$root" check-ignore -q tests/web/__pycache__/web_test.cpython-311.pyc ||
        fail "Python's caches of the test scripts show as untracked"
    ok "Python's caches are ignored"
fi
