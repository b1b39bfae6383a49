#!/usr/bin/env bash
# The Windows tilora-cli (under Wine) where a sheet cannot be replaced by a
# rename but can be written where it is, as the Linux one does: a sheet that
# is a mount point of its own (the rename is refused as busy) and a writable
# sheet in a read-only folder (no temporary file can be made). Either way
# the sheet is written in place, whole, and stays the same file; no
# temporary file is left. Sheets of two formats (bmp4 placed, png appended)
# and the JSON report (replaced at once) alike. Bind mounts need root:
# without them the test is skipped (exit 77).
#
#   replace-in-place.sh WINDOWS_CLI SAMPLES_FOLDER
set -u
[ $# -eq 2 ] || { echo "usage: $0 WINDOWS_CLI SAMPLES_FOLDER" >&2; exit 2; }
cli=$1
samples=$2
wine=${TILORA_WINE:-wine}

work=$(mktemp -d)
mounted=()
take_down() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[$i]}"
    done
    mounted=()
}
trap 'take_down; rm -rf "$work"' EXIT
# Binds source over target, read-only when a third argument is given.
bind() {
    mount --bind "$1" "$2" 2> /dev/null || { echo "cannot bind mount here: skipped"; exit 77; }
    mounted+=("$2")
    if [ $# -eq 3 ]; then
        mount -o remount,bind,ro "$2" || { echo "cannot make a bind mount read-only here: skipped"; exit 77; }
    fi
}

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
for format in bmp4 png; do
    if ! "$wine" "$cli" -q --format "$format" "$samples" "$work/reference" > /dev/null 2>&1; then
        echo "the reference sheet could not be made" >&2
        exit 1
    fi
    for case in busy read-only; do
        what="$case folder, $format"
        rm -rf "$work/real" "$work/store" "$work/out"
        mkdir "$work/real" "$work/store" "$work/out"
        : > "$work/real/sheet.bmp"
        : > "$work/real/report.json"
        printf 'the sheet of an earlier run' > "$work/store/sheet.bmp"
        printf 'an earlier report' > "$work/store/report.json"
        if [ "$case" = read-only ]; then
            bind "$work/real" "$work/out" ro
        else
            bind "$work/real" "$work/out"
        fi
        bind "$work/store/sheet.bmp" "$work/out/sheet.bmp"
        bind "$work/store/report.json" "$work/out/report.json"
        inodes=$(stat -c %i "$work/store/sheet.bmp" "$work/store/report.json")

        "$wine" "$cli" -q --format "$format" "--json=$work/out/report.json" "$samples" "$work/out/sheet.bmp" \
            > /dev/null 2> "$work/err"
        code=$?
        [ $code -eq 0 ] || fail "$what: exit $code, $(cat "$work/err")"
        cmp -s "$work/store/sheet.bmp" "$work/reference" || fail "$what: not the sheet"
        [ "$(head -c 1 "$work/store/report.json")" = "{" ] || fail "$what: no report"
        [ "$(stat -c %i "$work/store/sheet.bmp" "$work/store/report.json")" = "$inodes" ] ||
            fail "$what: not the same files"
        [ "$(ls -A "$work/real" | tr '\n' ' ')" = "report.json sheet.bmp " ] || fail "$what: left $(ls -A "$work/real")"
        [ "$(ls -A "$work/store" | tr '\n' ' ')" = "report.json sheet.bmp " ] || fail "$what: left $(ls -A "$work/store")"
        take_down
    done
    rm -f "$work/reference"
done
[ $failures -eq 0 ] || exit 1
echo "written in place where the rename cannot replace the sheet: 4 cases"
