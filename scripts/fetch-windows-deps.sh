#!/usr/bin/env bash
# Fetches the sources the Windows build needs that Debian has no MinGW
# package for, through apt's own client (scripts/apt-source.sh), pinned and
# checked before anything uses them:
#   libspng (Debian's source package; the upstream tarball's SHA-256 is the
#   one its .dsc lists), as pinned in scripts/pins.sh.
#
#   scripts/fetch-windows-deps.sh DEST
#
# Leaves DEST/libspng-VERSION/ unpacked. A tarball that does not match the
# checksum is refused and the script fails; nothing of it is used.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 DEST" >&2; exit 2; }
. "$(dirname "$0")/pins.sh"
dest=$1
unpacked=$dest/libspng-$LIBSPNG_VERSION

if [ -f "$unpacked/spng/spng.c" ] && [ -f "$unpacked/.verified" ]; then
    exit 0
fi
"$(dirname "$0")/apt-source.sh" "$dest" "$LIBSPNG_PACKAGE" "$LIBSPNG_SHA256" > /dev/null
[ -f "$unpacked/spng/spng.c" ] || { echo "$0: the libspng source holds no spng/spng.c" >&2; exit 1; }
