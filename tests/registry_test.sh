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

# A minimal system: no npm, curl or wget, no certificates. The small tool
# and the certificates are installed first, and the registry asked then:
# stand-ins play apt-get and the tool.
mkdir -p "$work/bare" "$work/installed"
for tool in bash cmp grep tail env; do ln -s "$(command -v "$tool")" "$work/bare/$tool"; done
cat >"$work/bare/id" <<'EOS'
#!/bin/sh
echo 0
EOS
cat >"$work/bare/dpkg-query" <<EOS
#!/bin/sh
for p; do :; done
[ -e "$work/installed/\$p" ] && echo "install ok installed"
EOS
cat >"$work/bare/apt-get" <<EOS
#!/bin/sh
echo "apt-get \$*" >>"$work/apt.log"
case "\$*" in *install*) ;; *) exit 0 ;; esac
for p; do
    case "\$p" in -*) continue ;; esac
    : >"$work/installed/\$p"
    [ "\$p" = wget ] && /bin/cp "$work/wget" "$work/bare/wget"
done
exit 0
EOS
# The registry as a re-signing proxy shows it, unless its certificate is given.
cat >"$work/wget" <<'EOS'
#!/bin/sh
for a; do [ "$a" = "--ca-certificate=/etc/proxy.pem" ] && exit 0; done
echo "ERROR: cannot verify registry.npmjs.org's certificate, issued by 'CN=School Proxy': Self-signed certificate encountered." >&2
exit 5
EOS
chmod +x "$work/bare/"* "$work/wget"
bare() { PATH=$work/bare "$work/bare/bash" -c '. "$1"; shift; check_registry "$@"' _ "$packages_sh" "$work/dir" 2>&1; }
rm -f "$work/dir/node_modules/.installed-lock.json"
said=$(bare) && fail "on a minimal system a re-signing proxy lets the install go on: $said"
grep -q NODE_EXTRA_CA_CERTS <<<"$said" || fail "on a minimal system a re-signing proxy is not named: $said"
grep -q "install.*ca-certificates" "$work/apt.log" && grep -q "install.*wget" "$work/apt.log" ||
    fail "the tool and the certificates were not installed first: $(cat "$work/apt.log")"
ok "on a minimal system the tool comes first, and a re-signing proxy stops the scripts with the advice"
said=$(NODE_EXTRA_CA_CERTS=/etc/proxy.pem bare) || fail "the proxy's certificate, given for Node.js, is not used: $said"
ok "the proxy's certificate, given for Node.js, is trusted when the registry is asked"

# The test scripts' caches are no change of the checkout's.
root=$(dirname "$packages_sh")/..
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$root" check-ignore -q tests/web/__pycache__/web_test.cpython-311.pyc ||
        fail "Python's caches of the test scripts show as untracked"
    ok "Python's caches are ignored"
fi
