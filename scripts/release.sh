#!/usr/bin/env bash
# Builds what a school downloads, into dist/:
#
#   quelmora-web-VERSION.zip     the web edition; unzipped, it is the folder
#                                to copy to a web server or a USB stick
#   quelmora_VERSION_ARCH.deb    the desktop program, as a Debian package,
#                                checked with lintian
#   SHA256SUMS                   the two files' SHA-256 checksums
#
# VERSION is the project's version in CMakeLists.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

install_missing $BUILD_PACKAGES $PACKAGE_PACKAGES

scripts/web.sh --build-only
web=${WEB_BUILD_DIR:-build-web}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$web/CMakeCache.txt")
zip=quelmora-web-$version.zip

build=${RELEASE_BUILD_DIR:-build-release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build" --parallel "$(nproc)"
(cd "$build" && cpack -G DEB)
deb=quelmora_${version}_$(dpkg --print-architecture).deb
lintian --fail-on error,warning "$build/$deb"

mkdir -p dist
rm -f dist/quelmora-web-*.zip dist/quelmora_*.deb dist/SHA256SUMS
cp "$web/$zip" "$build/$deb" dist/
(cd dist && sha256sum "$zip" "$deb" >SHA256SUMS)
echo "The release is in $(realpath dist):"
(cd dist && ls -l "$zip" "$deb" SHA256SUMS)
