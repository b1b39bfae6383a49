#!/usr/bin/env bash
# Fetches one pinned Debian binary package of another Debian release with apt's
# own client and unpacks it, leaving the machine's apt state alone:
#
#   scripts/apt-download.sh DEST SUITE PACKAGE:ARCH=VERSION DEB_SHA256
#
# The entries are made at run time from the machine's own apt sources (same
# archives, components and keyrings), with the machine's release name in each
# suite replaced by SUITE (bookworm-updates becomes SUITE-updates), in a private
# folder with its own lists and cache (APT_STATE, default DEST/apt). Apt checks
# the signed index and the package's checksum; the .deb must also have the
# SHA-256 given here, or nothing is unpacked. The architecture is part of the
# pin, as a package's bytes differ between architectures; the index is read
# for that one whatever the machine's. Leaves the package's files in
# DEST/PACKAGE_VERSION_ARCH and prints that path.
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: $0 DEST SUITE PACKAGE:ARCH=VERSION DEB_SHA256" >&2; exit 2; }
dest=$1
suite=$2
pin=$3
want_sha=$4
name=${pin%%=*}
arch=${name#*:}
name=${name%%:*}
version=${pin#*=}
fail() { echo "apt-download.sh: $*" >&2; exit 1; }
[ "$arch" != "$name" ] && [ -n "$arch" ] || fail "$pin names no architecture (PACKAGE:ARCH=VERSION)"

command -v apt-get > /dev/null || fail "apt-get is missing: $name comes from Debian's archive through apt"
command -v dpkg-deb > /dev/null || fail "dpkg-deb is missing: it unpacks $name"
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$release" ] || fail "/etc/os-release names no release to replace by $suite"

mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
state=${APT_STATE:-$dest/apt-$suite}
file=${name}_${version#*:}_$arch
tree=$dest/$file
mkdir -p "$state/sources.list.d" "$state/lists/partial" "$state/cache/archives/partial"

# The machine's own binary entries, for SUITE.
: > "$state/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n "s/^\([[:space:]]*deb[[:space:]].*[[:space:]]\)$release\([-[:alnum:]]*\)\([[:space:]]\)/\1$suite\2\3/p" \
        "$f" >> "$state/sources.list"
done
rm -f "$state/sources.list.d/"*.sources
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed "/^Suites:/s/\b$release\b/$suite/g" "$f" > "$state/sources.list.d/$(basename "$f")"
done

apt_opts=(
    -o "Dir::Etc::SourceList=$state/sources.list"
    -o "Dir::Etc::SourceParts=$state/sources.list.d"
    -o "Dir::State::Lists=$state/lists"
    -o "Dir::State::Status=/dev/null"
    -o "Dir::Cache=$state/cache"
    -o "APT::Architecture=$arch"
    -o "APT::Architectures=$arch"
    -o "APT::Sandbox::User=$(id -un)"
)

deb=$dest/$file.deb
if [ ! -f "$deb" ] || ! echo "$want_sha  $deb" | sha256sum --check --status; then
    rm -f "$deb"
    apt-get "${apt_opts[@]}" -q update > "$state/update.log" 2>&1 \
        || echo "apt-download.sh: apt-get update reported errors (see $state/update.log)" >&2
    if ! (cd "$dest" && apt-get "${apt_opts[@]}" -q download "$name=$version") > "$state/download.log" 2>&1; then
        cat "$state/download.log" >&2
        fail "apt-get download $pin failed: is that version still in Debian's $suite? ($state/update.log)"
    fi
fi
[ -f "$deb" ] || fail "apt-get download $pin left no $file.deb in $dest"
if ! echo "$want_sha  $deb" | sha256sum --check --status; then
    fail "$deb does not have the pinned SHA-256 $want_sha; refusing to use it"
fi

if [ ! -f "$tree/.verified" ]; then
    rm -rf "$tree"
    dpkg-deb -x "$deb" "$tree" > "$state/unpack.log" 2>&1 || fail "dpkg-deb could not unpack $deb (see $state/unpack.log)"
    touch "$tree/.verified"
fi
echo "$tree"
