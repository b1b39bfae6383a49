#!/usr/bin/env bash
# Fetches one pinned Debian source package with apt's own client and unpacks
# it, leaving the machine's apt state alone:
#
#   scripts/apt-source.sh DEST SOURCE=VERSION ORIG_SHA256
#
# The source entries are made at run time from the machine's own apt sources
# (every deb line becomes a deb-src line), in a private folder with its own
# lists and cache (APT_STATE, default DEST/apt). Apt checks the signed index
# and the checksums the .dsc lists; the upstream tarball must also have the
# SHA-256 given here, or nothing is unpacked. Leaves the tree in
# DEST/SOURCE-UPSTREAMVERSION and prints that path.
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: $0 DEST SOURCE=VERSION ORIG_SHA256" >&2; exit 2; }
dest=$1
pin=$2
want_sha=$3
name=${pin%%=*}
version=${pin#*=}
upstream=${version#*:}
upstream=${upstream%-*}
tree=$dest/$name-$upstream
fail() { echo "apt-source.sh: $*" >&2; exit 1; }

command -v apt-get > /dev/null || fail "apt-get is missing: $name's source comes from Debian's archive through apt"
command -v dpkg-source > /dev/null || fail "dpkg-source is missing (package dpkg-dev): it unpacks $name's source"

mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
state=${APT_STATE:-$dest/apt}
mkdir -p "$state/sources.list.d" "$state/lists/partial" "$state/cache/archives/partial"

# The machine's own entries, as source entries.
: > "$state/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$f" >> "$state/sources.list"
done
rm -f "$state/sources.list.d/"*.sources
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "$state/sources.list.d/$(basename "$f")"
done

apt_opts=(
    -o "Dir::Etc::SourceList=$state/sources.list"
    -o "Dir::Etc::SourceParts=$state/sources.list.d"
    -o "Dir::State::Lists=$state/lists"
    -o "Dir::Cache=$state/cache"
    -o "APT::Sandbox::User=$(id -un)"
)

orig_of() { ls "$dest/${name}_${upstream}".orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n 1; }

orig=$(orig_of || true)
if [ -z "$orig" ] || ! echo "$want_sha  $orig" | sha256sum --check --status; then
    # A source list the machine cannot reach leaves the older lists; apt-get
    # source then says what it could not find.
    apt-get "${apt_opts[@]}" -q update > "$state/update.log" 2>&1 \
        || echo "apt-source.sh: apt-get update reported errors (see $state/update.log)" >&2
    if ! (cd "$dest" && apt-get "${apt_opts[@]}" -q --download-only --only-source source "$pin") > "$state/source.log" 2>&1; then
        cat "$state/source.log" >&2
        fail "apt-get source $pin failed: is that version still in the machine's Debian sources? ($state/update.log)"
    fi
    orig=$(orig_of || true)
fi
[ -n "$orig" ] || fail "apt-get source $pin left no upstream tarball in $dest"
if ! echo "$want_sha  $orig" | sha256sum --check --status; then
    fail "$orig does not have the pinned SHA-256 $want_sha; refusing to use it"
fi

if [ ! -f "$tree/.verified" ]; then
    rm -rf "$tree"
    (cd "$dest" && dpkg-source --no-copy -x "${name}_${version#*:}.dsc" "$tree") > "$state/unpack.log" 2>&1 \
        || fail "dpkg-source could not unpack $name (see $state/unpack.log)"
    touch "$tree/.verified"
fi
echo "$tree"
