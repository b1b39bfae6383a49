#!/usr/bin/env bash
# Packs the Windows build into DEST/tilora-VERSION-win64.zip: tilora.exe (the
# dialog), tilora-cli.exe (both stripped), the help book, a short README for
# Windows users, this project's README with the manual and pictures it links
# to (docs/manual, docs/recipes, docs/formats, docs/screenshots) and the licence notices of the code
# built into the programs (wxWidgets, libpng, libspng, zlib, nlohmann-json,
# the MinGW-w64 and GCC runtimes). A build without the dialog gives
# DEST/tilora-cli-VERSION-win64.zip with the CLI, the README, its manual and its notices.
#
#   scripts/pack-windows.sh BUILD_DIR VERSION DEST
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 BUILD_DIR VERSION DEST" >&2; exit 2; }
build=$1
version=$2
dest=$3
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$repo/scripts/pins.sh"
cli=$build/src/cli/tilora-cli.exe
gui=$build/src/app/tilora.exe
book=$build/src/app/tilora.htb
cache_var() { sed -n "s/^$1:PATH=//p" "$build/CMakeCache.txt"; }
deps=$(cache_var TILORA_WINDOWS_DEPS)
wx=$(cache_var TILORA_WX_PREFIX)
# Without wxWidgets for Windows the build has the CLI alone, and so has the zip.
with_dialog=$([ -n "$wx" ] && echo 1 || true)
for f in "$cli" ${with_dialog:+"$gui" "$book"}; do
    [ -f "$f" ] || { echo "$0: no $f; build it first" >&2; exit 1; }
done

name=tilora-cli-$version-win64
[ -z "$with_dialog" ] || name=tilora-$version-win64
stage=$build/pack/$name
rm -rf "$build/pack"
mkdir -p "$stage" "$dest"
x86_64-w64-mingw32-strip -o "$stage/tilora-cli.exe" "$cli"
cp "$repo/README.md" "$stage/README.md"
# Where the README's links lead, at the same places beside it.
mkdir -p "$stage/docs"
for part in manual recipes formats screenshots; do
    cp -R "$repo/docs/$part" "$stage/docs/$part"
done

notices=$stage/THIRD-PARTY-NOTICES.txt
section() { printf '\n==== %s ====\n\n' "$1" >> "$notices"; }
if [ -n "$with_dialog" ]; then
    # scripts/build-wxmsw.sh keeps the sources it built from beside its builds.
    sources=$(dirname "$wx")/sources
    wx_licence=$(ls "$sources"/wxwidgets3.2-*/docs/licence.txt | head -n 1)
    png_licence=$(ls "$sources"/libpng1.6-*/LICENSE | head -n 1)
    x86_64-w64-mingw32-strip -o "$stage/tilora.exe" "$gui"
    cp "$book" "$stage/tilora.htb"
    sed 's/$/\r/' "$repo/docs/windows/README.txt" > "$stage/README.txt"
    echo "tilora.exe and tilora-cli.exe contain the following libraries, under these terms." > "$notices"
    section "wxWidgets 3.2.2 (tilora.exe; Debian source package wxwidgets3.2)"
    cat "$wx_licence" >> "$notices"
    section "libpng 1.6.39 (tilora.exe; Debian source package libpng1.6)"
    cat "$png_licence" >> "$notices"
else
    echo "tilora-cli.exe contains the following libraries, under these terms." > "$notices"
fi
section "libspng $LIBSPNG_VERSION"
cat "$deps/libspng-$LIBSPNG_VERSION/LICENSE" >> "$notices"
section "NanoSVG (the SVG parser and rasterizer, from Debian's libnanosvg-dev; three patches applied, see 3rdparty/nanosvg/README.md)"
cat "$(dirname "$0")/../3rdparty/nanosvg/copyright" >> "$notices"
section "zlib (Debian package libz-mingw-w64)"
cat /usr/share/doc/libz-mingw-w64/copyright >> "$notices"
section "JSON for Modern C++ (nlohmann-json)"
sed -n '1,/SPDX-License-Identifier/p' /usr/include/nlohmann/json.hpp | sed 's|^// \{0,1\}||' >> "$notices"
section "MinGW-w64 runtime (Debian package mingw-w64-x86-64-dev)"
cat /usr/share/doc/mingw-w64-x86-64-dev/copyright >> "$notices"
section "GCC runtime libraries (Debian package gcc-mingw-w64-x86-64-posix-runtime)"
cat /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright >> "$notices"

zip=$(cd "$dest" && pwd)/$name.zip
rm -f "$zip"
(cd "$build/pack" && cmake -E tar cf "$zip" --format=zip "$name")
echo "Packed $zip"
