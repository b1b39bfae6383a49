#!/usr/bin/env bash
# Compares the NanoSVG headers and copyright file in 3rdparty/nanosvg with the
# ones in Debian's libnanosvg-dev package as pinned in scripts/pins.sh,
# fetched and checked by scripts/apt-download.sh. Exit 0 when they are the same.
#
#   scripts/check-nanosvg.sh [DEST]     (DEST: where packages are kept; default
#                                        the shared cache's packages folder)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/pins.sh"
cache=${TILORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tilora}
dest=${1:-$cache/packages}
tree=$("$here/scripts/apt-download.sh" "$dest" "$NANOSVG_SUITE" "$NANOSVG_PACKAGE" "$NANOSVG_SHA256")
# The copy words one comment of nanosvg.h otherwise (3rdparty/nanosvg/README.md):
# the package's file is compared as that comment reads in the copy.
reword='s|// clip values as the CSS [a-z]* requires|// clip values to 255, as CSS clips a colour'"'"'s channels|'
status=0
for f in include/nanosvg/nanosvg.h include/nanosvg/nanosvgrast.h share/doc/libnanosvg-dev/copyright; do
    name=$(basename "$f")
    if sed "$reword" "$tree/usr/$f" | cmp -s - "$here/3rdparty/nanosvg/$name"; then
        echo "check-nanosvg.sh: $name is $NANOSVG_PACKAGE's"
    else
        echo "check-nanosvg.sh: $name differs from $NANOSVG_PACKAGE's" >&2
        status=1
    fi
done
exit $status
