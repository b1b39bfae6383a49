#!/usr/bin/env bash
# Fetches the sources the Windows build needs that Debian has no MinGW
# package for, and checks them before anything uses them:
#   libspng 0.7.3, Debian's upstream tarball (its SHA-256 is the one
#   libspng_0.7.3-3.dsc lists).
#
#   scripts/fetch-windows-deps.sh DEST
#
# Leaves DEST/libspng-0.7.3/ unpacked. A download that does not match the
# checksum is deleted and the script fails; nothing of it is used.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 DEST" >&2; exit 2; }
dest=$1
mkdir -p "$dest"

name=libspng_0.7.3.orig.tar.gz
url=http://deb.debian.org/debian/pool/main/libs/libspng/$name
sha256=a50cadbe808ffda1a7fab17d145f52a23b163f34b3eb3696c7ecb5a52340fc1d
unpacked=$dest/libspng-0.7.3

if [ -f "$unpacked/spng/spng.c" ] && [ -f "$unpacked/.verified" ]; then
    exit 0
fi

tarball=$dest/$name
if [ ! -f "$tarball" ] || ! echo "$sha256  $tarball" | sha256sum --check --status; then
    rm -f "$tarball"
    echo "Fetching $url"
    if command -v curl > /dev/null; then
        curl -fsSL -o "$tarball.part" "$url"
    else
        wget -q -O "$tarball.part" "$url"
    fi
    mv "$tarball.part" "$tarball"
fi
if ! echo "$sha256  $tarball" | sha256sum --check --status; then
    echo "$0: $tarball does not have the expected SHA-256 $sha256; refusing to use it" >&2
    rm -f "$tarball"
    exit 1
fi
rm -rf "$unpacked"
tar -xzf "$tarball" -C "$dest"
[ -f "$unpacked/spng/spng.c" ] || { echo "$0: $tarball holds no spng/spng.c" >&2; exit 1; }
touch "$unpacked/.verified"
