#!/usr/bin/env bash
# Packs the Windows build of tilora-cli into DEST/tilora-cli-VERSION-win64.zip:
# the program (stripped), the README and the licence notices of the code
# built into it (libspng, zlib, nlohmann-json, the MinGW-w64 runtime).
#
#   scripts/pack-windows.sh BUILD_DIR VERSION DEST
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 BUILD_DIR VERSION DEST" >&2; exit 2; }
build=$1
version=$2
dest=$3
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe=$build/src/cli/tilora-cli.exe
[ -f "$exe" ] || { echo "$0: no $exe; build it first" >&2; exit 1; }
deps=$(sed -n 's/^TILORA_WINDOWS_DEPS:PATH=//p' "$build/CMakeCache.txt")

name=tilora-cli-$version-win64
stage=$build/pack/$name
rm -rf "$build/pack"
mkdir -p "$stage" "$dest"
x86_64-w64-mingw32-strip -o "$stage/tilora-cli.exe" "$exe"
cp "$repo/README.md" "$stage/README.md"

notices=$stage/THIRD-PARTY-NOTICES.txt
section() { printf '\n==== %s ====\n\n' "$1" >> "$notices"; }
echo "tilora-cli.exe contains the following libraries, under these terms." > "$notices"
section "libspng 0.7.3"
cat "$deps/libspng-0.7.3/LICENSE" >> "$notices"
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
