#!/usr/bin/env bash
# Builds wxWidgets' Windows port (static, release, unicode) for the dialog's
# Windows build, with the MinGW-w64 posix compilers, from Debian's own source
# packages fetched by scripts/apt-source.sh; libpng is built from Debian's
# source too, and zlib comes from libz-mingw-w64-dev.
#
#   scripts/build-wxmsw.sh            builds when needed; prints the prefix
#   scripts/build-wxmsw.sh --prefix   prints the prefix it would use, builds nothing
#
# The result goes into a cache outside any build tree
# (TILORA_CACHE, default ~/.cache/tilora) as wxmsw-<key>, where the key covers
# the pinned sources, the configure flags and the compiler; it is renamed into
# place only when the whole build succeeded, so a half build is never used and
# every clone on the machine shares a finished one; a failed build leaves its
# work folder (wxmsw-<key>.work) for the next try to go on from. The log of a
# build is wxmsw-<key>.log beside it.
set -euo pipefail

wx_pin=wxwidgets3.2=3.2.2+dfsg-2
wx_sha=e825125ac61f68548a3faae0fd5b3fc5377c0538961f02ac7cc2f0eae4e4f3e4
png_pin=libpng1.6=1.6.39-2+deb12u5
png_sha=a00e9d2f2f664186e4202db9299397f851aea71b36a35e74910b8820e380d441

host=x86_64-w64-mingw32
cc=$host-gcc-posix
cxx=$host-g++-posix

# Only what the dialog uses: base, core, adv, html with its help controller,
# zip and file-system streams, the PNG/BMP/ICO image handlers. No debug flag,
# so a wx assertion cannot pop up a box in a release build.
wx_flags=(
    --host=$host --with-msw --disable-shared --enable-unicode --with-cxx=17
    --without-subdirs --with-zlib=sys --with-libpng=sys --without-libjpeg --without-libtiff
    --without-expat --without-liblzma --without-libcurl --without-regex --without-opengl
    --without-nanosvg --disable-debug_flag
    --disable-xrc --disable-webview --disable-stc --disable-richtext --disable-mediactrl
    --disable-propgrid --disable-ribbon --disable-aui --disable-sockets --disable-ipc
    --disable-protocols --disable-url --disable-fs_inet --disable-webrequest
    --disable-debugreport --disable-sound --disable-joystick
)
png_flags=(--host=$host --disable-shared --enable-static)

fail() { echo "build-wxmsw.sh: $*" >&2; exit 1; }

for tool in "$cc" "$cxx" $host-windres make; do
    command -v "$tool" > /dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

cache=${TILORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tilora}
key=$( { echo "$wx_pin $wx_sha"; echo "$png_pin $png_sha"; echo "${wx_flags[*]}"; echo "${png_flags[*]}";
         "$cxx" --version | head -n 1; dpkg-query -W -f='${Version}\n' libz-mingw-w64-dev 2>/dev/null || true; } \
       | sha256sum | cut -c1-16)
prefix=$cache/wxmsw-$key

if [ "${1:-}" = --prefix ]; then
    echo "$prefix"
    exit 0
fi
if [ -x "$prefix/bin/wx-config" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
log=$cache/wxmsw-$key.log
# One build of a key at a time; a clone that waits finds the finished one,
# and says what it waits for (the other build writes the same log).
exec 9> "$cache/wxmsw-$key.lock"
if ! flock -n 9; then
    echo "build-wxmsw.sh: waiting for another build of wxWidgets for Windows into $prefix to finish (log: $log)" >&2
    flock 9
fi
if [ -x "$prefix/bin/wx-config" ]; then
    echo "$prefix"
    exit 0
fi
# The work folder is kept when a build fails, so the next try goes on where
# this one stopped instead of compiling everything again.
work=$cache/wxmsw-$key.work
stage=$work/stage
echo "build-wxmsw.sh: building wxWidgets for Windows into $prefix (log: $log)" >&2
echo "==== $(date -u '+%F %T') build starts" >> "$log"
start=$(date +%s)
jobs=${JOBS:-$(nproc)}

srcs=$cache/sources
png_tree=$("$(dirname "$0")/apt-source.sh" "$srcs" "$png_pin" "$png_sha") || fail "libpng's source could not be fetched"
wx_tree=$("$(dirname "$0")/apt-source.sh" "$srcs" "$wx_pin" "$wx_sha") || fail "wxWidgets' source could not be fetched"

# Both are built out of their trees so the shared sources stay clean.
mkdir -p "$work/png" "$work/wx"
(
    cd "$work/png"
    [ -f Makefile ] || "$png_tree/configure" "${png_flags[@]}" --prefix="$prefix" CC="$cc"
    make -j "$jobs"
    make install DESTDIR="$stage"
) >> "$log" 2>&1 || fail "libpng did not build (see $log)"

(
    cd "$work/wx"
    [ -f Makefile ] || "$wx_tree/configure" "${wx_flags[@]}" --prefix="$prefix" CC="$cc" CXX="$cxx" \
        CPPFLAGS="-I$stage$prefix/include" LDFLAGS="-L$stage$prefix/lib"
    make -j "$jobs"
    make install DESTDIR="$stage"
) >> "$log" 2>&1 || fail "wxWidgets did not build (see $log)"

# wx-config keeps the flags it was configured with: point them at the final place.
grep -rlIF "$stage" "$stage$prefix" | while read -r f; do
    sed -i "s|$stage||g" "$f"
done
# wx installs bin/wx-config as a link to its absolute final place, which does
# not exist yet: make it relative, so it holds in the stage and after the move.
config=$(ls "$stage$prefix"/lib/wx/config/* 2> /dev/null | head -n 1)
[ -n "$config" ] || fail "the install has no wx-config (see $log)"
ln -sfn "../lib/wx/config/$(basename "$config")" "$stage$prefix/bin/wx-config"
[ -x "$stage$prefix/bin/wx-config" ] || fail "the install has no wx-config (see $log)"
seconds=$(( $(date +%s) - start ))
echo "built in $seconds s" >> "$log"

# Only a whole build reaches the final name.
mv -T "$stage$prefix" "$prefix" || fail "could not move the build to $prefix"
rm -rf "$work"
echo "build-wxmsw.sh: done in $seconds s" >&2
echo "$prefix"
