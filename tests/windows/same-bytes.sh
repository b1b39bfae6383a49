#!/usr/bin/env bash
# Runs the Linux tilora-cli and the Windows one (under Wine) on the same
# folders with the same options and requires the same exit code, the same
# stdout (the lists and summary; only the summary's time figure may differ)
# and the same sheet, byte for byte.
#
#   same-bytes.sh LINUX_CLI WINDOWS_CLI FIXTURE_MAKER SAMPLES_FOLDER
#
# FIXTURE_MAKER (a Windows program) writes the generated fixture: sub-folders,
# equal names, names beyond ASCII, damaged files, images for the image modes.
set -u
[ $# -eq 4 ] || { echo "usage: $0 LINUX_CLI WINDOWS_CLI FIXTURE_MAKER SAMPLES_FOLDER" >&2; exit 2; }
linux_cli=$1
windows_cli=$2
maker=$3
samples=$4
wine=${TILORA_WINE:-wine}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$wine" "$maker" "$work/fixture"; then
    echo "the fixture could not be made" >&2
    exit 1
fi
# Folder links, which Windows sees through Wine as folders: one back to the
# top (a circle) and one to a folder searched anyway; each folder counts once.
ln -s .. "$work/fixture/sub/up"
ln -s ../other "$work/fixture/sub/other-again"

option_sets=(
    ""
    "--report-added"
    "--report-added --no-report-failed --no-subfolders"
    "--report-added -s 16 -g 4 -r 3"
    "--report-added --any-depth"
    "--report-added --scale-down"
    "--report-added --any-depth --scale-down -s 16"
    "-q"
    "--report-added --sources ico,png,svg --explain"
    "--report-added --sources svg,png,ico --scale-down --svg-colour 336699 -s 24 --format bmp32"
)

# The time figure is the one number a run may print differently, and the
# paths --explain shows are joined by each system's own separator.
mask_time() { sed -E 's/^(Time +)[0-9]+/\1#/' "$1" | tr '\\' '/'; }

failures=0
cases=0
for folder in "$samples" "$work/fixture"; do
    for options in "${option_sets[@]}"; do
        cases=$((cases + 1))
        rm -f "$work"/linux.* "$work"/windows.*
        # The same locale rules for lower-casing beyond ASCII on both sides.
        # shellcheck disable=SC2086
        LC_ALL=C.UTF-8 "$linux_cli" $options "$folder" "$work/linux.bmp" > "$work/linux.out" 2> "$work/linux.err"
        linux_code=$?
        # shellcheck disable=SC2086
        "$wine" "$windows_cli" $options "$folder" "$work/windows.bmp" > "$work/windows.out" 2> "$work/windows.err"
        windows_code=$?
        what="$folder with options '$options'"
        if [ $linux_code -ne $windows_code ]; then
            echo "DIFFERENT exit code ($linux_code on Linux, $windows_code on Windows): $what"
            failures=$((failures + 1))
            continue
        fi
        if ! diff <(mask_time "$work/linux.out") <(mask_time "$work/windows.out") > "$work/diff"; then
            echo "DIFFERENT stdout: $what"
            cat "$work/diff"
            failures=$((failures + 1))
        fi
        if [ -e "$work/linux.bmp" ] || [ -e "$work/windows.bmp" ]; then
            if ! cmp -s "$work/linux.bmp" "$work/windows.bmp"; then
                echo "DIFFERENT sheet: $what"
                failures=$((failures + 1))
            fi
        fi
        if ! grep -q "found=" "$work/linux.out"; then
            echo "NO SUMMARY: $what (exit $linux_code)"
            cat "$work/linux.err"
            failures=$((failures + 1))
        fi
    done
done
echo "$cases cases, $failures differences"
[ $failures -eq 0 ]
