#!/usr/bin/env bash
# Compares the NanoSVG headers in 3rdparty/nanosvg with the ones Debian's
# wxwidgets3.2 source package ships (the pin the Windows wxWidgets build uses),
# fetched and checked by scripts/apt-source.sh. Exit 0 when they are the same.
#
#   scripts/check-nanosvg.sh [DEST]     (DEST: where sources are kept; default
#                                        the shared cache's sources folder)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cache=${TILORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tilora}
dest=${1:-$cache/sources}
wx_pin=$(sed -n 's/^wx_pin=//p' "$here/scripts/build-wxmsw.sh")
wx_sha=$(sed -n 's/^wx_sha=//p' "$here/scripts/build-wxmsw.sh")
tree=$("$here/scripts/apt-source.sh" "$dest" "$wx_pin" "$wx_sha")
status=0
for f in nanosvg.h nanosvgrast.h; do
    if cmp -s "$tree/3rdparty/nanosvg/src/$f" "$here/3rdparty/nanosvg/$f"; then
        echo "check-nanosvg.sh: $f is $wx_pin's"
    else
        echo "check-nanosvg.sh: $f differs from $wx_pin's" >&2
        status=1
    fi
done
cmp -s "$tree/3rdparty/nanosvg/LICENSE.txt" "$here/3rdparty/nanosvg/LICENSE.txt" || {
    echo "check-nanosvg.sh: LICENSE.txt differs from $wx_pin's" >&2; status=1; }
exit $status
