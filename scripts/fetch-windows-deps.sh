#!/usr/bin/env bash
# Fetches the sources the Windows build needs that Debian has no MinGW
# package for, through apt's own client (scripts/apt-source.sh), pinned and
# checked before anything uses them:
#   libspng 0.7.3 (Debian's source package libspng 0.7.3-3; the upstream
#   tarball's SHA-256 is the one its .dsc lists).
#
#   scripts/fetch-windows-deps.sh DEST
#
# Leaves DEST/libspng-0.7.3/ unpacked. A tarball that does not match the
# checksum is refused and the script fails; nothing of it is used.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 DEST" >&2; exit 2; }
dest=$1
unpacked=$dest/libspng-0.7.3

if [ -f "$unpacked/spng/spng.c" ] && [ -f "$unpacked/.verified" ]; then
    exit 0
fi
"$(dirname "$0")/apt-source.sh" "$dest" libspng=0.7.3-3 \
    a50cadbe808ffda1a7fab17d145f52a23b163f34b3eb3696c7ecb5a52340fc1d > /dev/null
[ -f "$unpacked/spng/spng.c" ] || { echo "$0: the libspng source holds no spng/spng.c" >&2; exit 1; }
