#!/usr/bin/env bash
# Runs two tilora-cli builds over the same inputs and requires byte-identical results: exit code, stdout (the
# number on the "Time ... (ms)" line masked), stderr, every file the run leaves in its output folder (the sheet,
# or its absence) and the settings file beside the program.
#
#   scripts/compare-outputs.sh [--real-icons DIR] [--keep] OLD_CLI NEW_CLI
#
# Inputs: data/samples/, the real icons (--real-icons, else $TILORA_REAL_ICONS, else ../shared/real-icons beside
# the repository; skipped with a note when missing) and a folder of damaged icons that
# scripts/make-damaged-icons.py writes, and a folder nested deeper than a path can name. Exit status: 0 all cases agree, 1 some differ, 2 bad usage.
#
# Cases run with run_changed_case cover behaviour the new build changes on purpose (a value the old one refused, a
# new option, the --help text): they are run and shown like the others but a difference there is reported as
# "changed on purpose" and does not fail the comparison.
#
# Each binary is copied in turn to the same sandbox path and run from there, so that the paths it prints and
# stores are the same for both and each gets a settings file of its own; the results are collected in separate
# folders and compared afterwards.
set -u

usage() {
    echo "usage: $0 [--real-icons DIR] [--keep] OLD_CLI NEW_CLI" >&2
    exit 2
}

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
real_icons=${TILORA_REAL_ICONS:-$(dirname "$repo")/shared/real-icons}
keep=0
binaries=()
while [ $# -gt 0 ]; do
    case $1 in
    --real-icons) [ $# -ge 2 ] || usage; real_icons=$2; shift 2 ;;
    --real-icons=*) real_icons=${1#*=}; shift ;;
    --keep) keep=1; shift ;;
    -h | --help) usage ;;
    -*) usage ;;
    *) binaries+=("$1"); shift ;;
    esac
done
[ ${#binaries[@]} -eq 2 ] || usage
for b in "${binaries[@]}"; do
    if [ ! -f "$b" ] || [ ! -x "$b" ]; then
        echo "$0: not an executable file: $b" >&2
        exit 2
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tilora-compare.XXXXXX") || exit 2
if [ $keep -eq 1 ]; then
    echo "results kept in $work"
else
    trap 'rm -rf "$work"' EXIT
fi

# Inputs, shared by both runs (read only).
samples=$repo/data/samples
inputs=$work/inputs
damaged=$inputs/damaged
spaced="$inputs/icon folder with spaces"
mkdir -p "$inputs/empty" "$spaced"
cp -R "$samples/." "$spaced/"
# Names with nothing a terminal acts on, whatever they hold besides: they print byte for byte.
plain_names=$inputs/plain-names
mkdir -p "$plain_names/sub"
for name in 'back\slash\n.ico' '100% %s.ico' $'caf\xc3\xa9.ico' $'latin\xe9\x9b.ico' $'mark\xe2\x80\x8f.ico' \
    'sub/circle.ico'; do
    cp "$samples/circle.ico" "$plain_names/$name"
done
cp "$samples/circle.ico" "$plain_names/circle.ico"
python3 "$here/make-damaged-icons.py" "$damaged" || exit 2
# An icon beside folders of long names nested until a path no longer fits, an icon at the bottom out of reach.
deep=$inputs/deep
python3 - "$deep" "$samples/circle.ico" <<'PY' || exit 2
import os, shutil, sys
root, icon = sys.argv[1], sys.argv[2]
os.makedirs(root)
shutil.copy(icon, root)
fd = os.open(root, os.O_RDONLY | os.O_DIRECTORY)
for _ in range(25):
    os.mkdir("d" * 200, dir_fd=fd)
    inner = os.open("d" * 200, os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
    os.close(fd)
    fd = inner
with open(os.open("beyond.ico", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd), "wb") as f, open(icon, "rb") as src:
    f.write(src.read())
os.close(fd)
PY
# Icon files beside PNG and SVG files (--sources): a default run must not see the others.
mixed=$inputs/mixed
mkdir -p "$mixed/sub"
cp "$samples/"*.ico "$mixed/"
printf '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10"><path d="M1 9C1 1 19 1 19 9z" fill="currentColor" stroke="#c04000"/></svg>' \
    > "$mixed/arc.svg"
printf '<svg viewBox="0 0 16 16"><rect width="16" height="16" mask="url(#m)"/><text>A</text></svg>' > "$mixed/sub/Masked.SVG"
printf 'not an SVG document' > "$mixed/broken.svg"
python3 - "$mixed/dot.png" "$mixed/Wide.PNG" <<'PY' || exit 2
import struct, sys, zlib
def png(path, w, h):
    rows = b"".join(b"\0" + b"".join(bytes((x * 8 % 256, y * 8 % 256, 128,
                                              255 if (x - w // 2) ** 2 + (y - h // 2) ** 2 < w * w // 4 else 0))
                                       for x in range(w)) for y in range(h))
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
png(sys.argv[1], 32, 32)
png(sys.argv[2], 48, 32)
PY
have_real=1
if [ ! -d "$real_icons" ]; then
    echo "note: no real icons at $real_icons; those cases are skipped"
    have_real=0
fi

sandbox=$work/sandbox  # the same path for both binaries
out=$sandbox/out       # the working folder and output folder of every case
cli=$sandbox/bin/tilora-cli
sheet=$out/sheet.bmp
results=""
has_formats=""
case_locale=C.UTF-8
case_file_limit=""  # a case's file size limit in 512-byte blocks (ulimit -f), none when empty
case_prepare=""     # a function that puts files in the output folder before the case runs
cases=()
changed_cases=()

# run_case NAME ARG... : one run in a fresh output folder; records everything it leaves.
run_case() {
    local name=$1
    shift
    [ "$results" = "$work/old" ] && cases+=("$name")
    local dest=$results/$name
    mkdir -p "$dest"
    rm -rf "$out"
    mkdir -p "$out"
    [ -z "$case_prepare" ] || "$case_prepare"
    (cd "$out" && { [ -z "$case_file_limit" ] || ulimit -f "$case_file_limit"; } &&
        env -i PATH=/usr/bin:/bin LC_ALL="$case_locale" timeout 60 "$cli" "$@" \
        >"$dest/stdout" 2>"$dest/stderr" </dev/null)
    echo $? >"$dest/exit-code"
    sed -i -E -e 's/^(Time +)[0-9]+( \(ms\))/\1#\2/' -e 's/("time_ms": *)[0-9]+/\1#/g' "$dest/stdout"
    cp -R "$out" "$dest/files"
    if [ -e "$sandbox/bin/Setting" ]; then
        cp -R "$sandbox/bin/Setting" "$dest/settings"
    fi
}

# run_changed_case NAME ARG... : a case whose output the new build changes on purpose.
run_changed_case() {
    [ "$results" = "$work/old" ] && changed_cases+=("$1")
    run_case "$@"
}

is_changed_case() {
    local c
    for c in "${changed_cases[@]}"; do
        [ "$c" = "$1" ] && return 0
    done
    return 1
}

# The same layout and switch variations over one folder of icons.
folder_cases() {
    local label=$1 folder=$2 size
    for size in 16 32 48 64; do
        run_case "$label-s$size" -s "$size" "$folder" "$sheet"
        run_case "$label-s$size-added" -s "$size" --report-added "$folder" "$sheet"
    done
    run_case "$label-no-subfolders" --report-added --no-subfolders "$folder" "$sheet"
    run_case "$label-g4-r1" --report-added -g 4 -r 1 "$folder" "$sheet"
    run_case "$label-g12-r7" --report-added -g 12 -r 7 "$folder" "$sheet"
    run_case "$label-s16-g16-r3" -s 16 -g 16 -r 3 "$folder" "$sheet"
    run_case "$label-no-report-failed" --no-report-failed "$folder" "$sheet"
}

# The sheet formats, for a binary that has them (its --help names --format): each full-colour format over the
# samples and the real icons, and bmp4 named, which must equal the default case of the same binary (checked
# below, new against new, as an older binary cannot run it).
format_cases() {
    "$cli" --help 2>/dev/null | grep -q -- '--format' || return 0
    has_formats="$has_formats $results"
    run_case samples-s32-format-bmp4 -s 32 --format bmp4 "$samples" "$sheet"
    run_case settings-format-bmp4 --format bmp4 --settings -s 16 "$samples" sheet.bmp
    local format
    for format in bmp24 bmp32; do
        run_case samples-format-$format --report-added --format $format --scale-down "$samples" "$sheet"
        [ $have_real -eq 1 ] && run_case real-format-$format --format $format --scale-down "$real_icons" "$sheet"
    done
    # The PNG encoder's zlib has its largest memory level since 2026-12-17: the same pixels, other bytes.
    run_changed_case samples-format-png --report-added --format png --scale-down "$samples" "$sheet"
    [ $have_real -eq 1 ] && run_changed_case real-format-png --format png --scale-down "$real_icons" "$sheet"
    # Damaged images in a full-colour BMP sheet, whose survey keeps every tile it decoded. The reasons' words say
    # what the format and modes take since 2026-12-17 ("no square image of 32 pixels or larger at 1, 4, ...").
    run_changed_case damaged-format-bmp32 --report-added --explain --format bmp32 --scale-down "$damaged" "$sheet"
    # The outputs that name each file (index header, JSON, explained lines) against the plain report. The header's
    # guard and enum name come from the prefix since 2026-12-17, so that no constant can be one of them.
    run_changed_case samples-format-bmp32-header-json --format bmp32 --header icons.h --json --scale-down \
        "$samples" "$sheet"
    run_case damaged-quiet-explain -q --explain --report-added --any-depth "$damaged" "$sheet"
    run_case damaged-plain-report --report-added --any-depth "$damaged" "$sheet"
    run_case samples-format-bmp24-background --format bmp24 --background 204060 -g 12 -r 3 "$samples" "$sheet"
    # A background for a format that has none is named on stderr since 2026-12-17; the sheet is the same.
    run_changed_case samples-format-png-background --format png --background 204060 "$samples" "$sheet"
    # A file size limit inside a write of the sheet, and one a write starts at (the sheet goes in 1 MiB
    # pieces): "File too large" and exit 1 for both; the older build died of SIGXFSZ at the second.
    case_file_limit=1000 run_case out-size-limit-inside --format bmp32 -g 300 "$samples" "$sheet"
    case_file_limit=2048 run_changed_case out-size-limit-at-write --format bmp32 -g 300 "$samples" "$sheet"
    rm -rf "$sandbox/bin/Setting"
}

# What killed runs left beside a sheet that is there: one temporary file over an hour old, which a write of the
# sheet removes since 2026-12-17, one fresh, and one of another file.
leave_temporaries() {
    printf 'the sheet of an earlier run' >"$out/sheet.bmp"
    printf 'half a sheet' >"$out/.sheet.bmp.tilora-tmp-0stale00"
    touch -d '2 hours ago' "$out/.sheet.bmp.tilora-tmp-0stale00"
    printf 'half a sheet' >"$out/.sheet.bmp.tilora-tmp-1fresh11"
    printf 'half a sheet' >"$out/.other.bmp.tilora-tmp-0stale00"
    touch -d '2 hours ago' "$out/.other.bmp.tilora-tmp-0stale00"
}

# Which image each file gives with the image modes, and what the lists, --explain and the JSON report say of every
# image (its width, height, bits and format) and of a file that gives none, for a binary that has them. Since
# 2026-12-17 a reason's words are those of the modes it came from, and a PNG image that is not square is tried and
# refused by its decoder (png-size-mismatch, or image-too-large when over 1024 pixels) instead of passed over.
image_choice_cases() {
    "$cli" --help 2>/dev/null | grep -q -- '--any-depth' || return 0
    run_case samples-any-depth --report-added --any-depth "$samples" "$sheet"
    run_changed_case damaged-modes-explain --report-added --explain --any-depth --scale-down "$damaged" "$sheet"
    run_changed_case damaged-modes-json --json --any-depth --scale-down "$damaged" "$sheet"
    run_changed_case samples-modes-json --json --scale-down "$samples" "$sheet"
    if "$cli" --help 2>/dev/null | grep -q -- '--format'; then
        run_changed_case damaged-format-png-explain --report-added --explain --format png "$damaged" "$sheet"
    fi
    [ $have_real -eq 1 ] && run_changed_case real-modes-json --json --any-depth --scale-down "$real_icons" "$sheet"
    return 0
}

# Writes a settings file by hand: odd values, an unknown key, a long line and a last line ending in a lone LF.
seed_settings() {
    mkdir -p "$sandbox/bin/Setting"
    {
        printf '\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n'
        printf '[KEY_ICONSIZE] 0048abc\r\n[KEY_ICONGAP]4\r\n[KEY_ICONPERROW]5\r\n'
        printf '[KEY_CHECKSUC]2\r\n[KEY_CHECKERR]0\r\n[KEY_UNKNOWN]kept\r\n'
        printf '[KEY_BITMAPFILE]seeded sheet.bmp\r\n[KEY_LASTDIRECTORY]%s\r\n<LIST>\r\n' "$spaced"
        printf '[KEY_LONG]%01200d\r\n' 0
        printf '[KEY_LAST]lone line feed\n'
    } >"$sandbox/bin/Setting/tilora.txt"
}

run_all_cases() {
    results=$1
    rm -rf "$sandbox"
    mkdir -p "$sandbox/bin" "$results"
    cp "$2" "$cli"

    folder_cases samples "$samples"
    [ $have_real -eq 1 ] && folder_cases real "$real_icons"
    format_cases
    folder_cases damaged "$damaged"
    image_choice_cases
    case_locale=C run_case damaged-locale-c --report-added "$damaged" "$sheet"
    run_case damaged-explain --report-added --explain "$damaged" "$sheet"
    run_case deep-folders --report-added "$deep" "$sheet"
    run_case damaged-nothing-usable --report-added "$damaged/nothing-usable" "$sheet"
    run_case value-forms --report-added -s16 --gap=4 --per-row " 5x" "$samples" "$sheet"
    run_case plain-names-explain --report-added --explain "$plain_names" "$sheet"

    # A sheet inside the icon folder under a name of its own: written, and once it is there, written again.
    mkdir -p "$sandbox/icons"
    cp -R "$samples/." "$sandbox/icons/"
    local round
    for round in 1 2; do
        run_case sheet-in-icon-folder-$round --report-added "$sandbox/icons" "$sandbox/icons/sheet.bmp"
        cp "$sandbox/icons/sheet.bmp" "$results/sheet-in-icon-folder-$round/sheet-in-icon-folder.bmp" 2>/dev/null
    done

    # Sizes in steps of 4 and gap 0; --sizes and --header (shipped: every byte holds).
    # PNG and SVG files: the default run and --sources ico look at icon files alone.
    run_case mixed-default --report-added --explain "$mixed" "$sheet"
    run_case mixed-default-json --json --sizes 16,32 "$mixed" "$out/{size}.bmp"
    run_changed_case mixed-sources-ico --report-added --sources ico "$mixed" "$sheet"
    run_changed_case mixed-all --report-added --explain --sources ico,png,svg --scale-down "$mixed" "$sheet"
    # Its SVG drawing's pixels are NanoSVG's, which rounds an edge to its grid (changed on purpose, closer to
    # rsvg-convert's drawing of the same file).
    run_changed_case mixed-svg-sizes-json --sources svg,png --sizes 16,32 --format png --svg-colour 336699 --json \
        "$mixed" "$out/strip-{size}.png"
    run_case size-24 -s 24 --report-added "$samples" "$sheet"
    run_case size-20 -s 20 --scale-down "$samples" "$sheet"
    run_case size-8 -s 8 --scale-down "$samples" "$sheet"
    run_case gap-0-strip -g 0 -r 100 "$samples" "$sheet"
    run_case gap-0-s16 -g 0 -s 16 -r 5 "$samples" "$sheet"
    run_case refuse-size-26 -s 26 "$samples" "$sheet"
    # The index header's guard and enum name come from the prefix since 2026-12-17 (changed on purpose).
    run_changed_case sizes-list --sizes 16,20,24,32 --scale-down --report-added --header icons.h "$samples" "$sheet"
    run_case sizes-json --sizes 16,48 --json "$samples" "$out/{size}.bmp"
    run_case sizes-with-s -s 16 --sizes 16,24 "$samples" "$sheet"
    [ $have_real -eq 1 ] && run_changed_case real-sizes --sizes 16,20,24,32 --scale-down --header icons.h \
        "$real_icons" "$sheet"
    # Every format at several sizes: a size with no icon of its own, cells aligned, files failing in both passes.
    # The explained and reported reasons are in the words of the format and modes since 2026-12-17 (changed on
    # purpose); the sheets are the same, but PNG sheets, written by a new encoder: other bytes, the same pixels.
    local f run
    for f in bmp4 bmp24 bmp32 png; do
        run=run_case
        [ $f = png ] && run=run_changed_case
        run_changed_case sizes-format-$f --sizes 16,32,64 --format $f --scale-down -r 3 --report-added --explain \
            "$samples" "$out/strip-{size}.$f"
        run_changed_case damaged-sizes-$f --sizes 16,32 --format $f --any-depth --json "$damaged" "$out/sheet.$f"
        [ $have_real -eq 1 ] && $run real-sizes-$f --sizes 32,256 --format $f --scale-down -g 0 -r 8 \
            "$real_icons" "$out/real.$f"
    done

    # The maps beside the sheets (--css, --atlas, --rc). Changed on purpose: the stylesheet (the 2x sheet from
    # above 1x with a gap, the base class's flex-shrink) and, with --rc, the header's array of command ids and
    # the script's tooltips. The atlas alone and the refusals are as they were; the header without --rc is the
    # shipped one (sizes-list above).
    run_case maps-atlas --format png --sizes 16,32 -g 4 -r 5 --atlas atlas.json "$samples" "$out/{size}.png"
    run_changed_case maps-css-atlas --format png --sizes 16,32 -g 0 -r 100 --css icons.css --atlas atlas.json \
        "$samples" "$out/{size}.png"
    run_changed_case maps-css-gap --sizes 16,32 --css icons.css --css-prefix tb- "$samples" "$sheet"
    run_changed_case maps-rc --format bmp32 --sizes 16,24 --scale-down -g 0 -r 100 --header icons.h --rc toolbar.rc \
        "$samples" "$sheet"
    run_case maps-rc-refused-gap --header icons.h --rc toolbar.rc "$samples" "$sheet"
    run_changed_case maps-rc-one-row -g 0 --header icons.h --rc toolbar.rc -r 4 "$samples" "$sheet"

    # Refusals and run errors.
    run_changed_case refuse-size-24 -s 24 "$samples" "$sheet"
    run_changed_case refuse-size-0 -s 0 "$samples" "$sheet"  # the new refusal text
    run_changed_case refuse-size-negative -s -16 "$samples" "$sheet"
    run_case refuse-size-2048 -s 2048 "$samples" "$sheet"
    run_changed_case refuse-gap-0 -g 0 "$samples" "$sheet"
    run_changed_case refuse-gap-6 -g 6 "$samples" "$sheet"  # the refusal names the gaps that work
    run_changed_case refuse-gap-negative -g -4 "$samples" "$sheet"
    run_case refuse-gap-2048 -g 2048 "$samples" "$sheet"
    run_case refuse-per-row-0 -r 0 "$samples" "$sheet"
    run_case refuse-per-row-text -r abc "$samples" "$sheet"
    run_case refuse-missing-folder "$inputs/no such folder" "$sheet"
    run_case refuse-empty-folder "$inputs/empty" "$sheet"
    run_case refuse-folder-is-file "$samples/circle.ico" "$sheet"
    run_case refuse-empty-bitmap-path "$samples" ""
    run_changed_case out-missing-folder "$samples" "$out/no such folder/sheet.bmp"
    run_case out-is-folder "$samples" "$out"
    run_case out-full-device "$samples" /dev/full
    case_prepare=leave_temporaries run_changed_case out-stale-temporaries "$samples" "$sheet"
    run_changed_case out-folder-is-file "$samples" "$plain_names/circle.ico/sheet.bmp"
    run_case cli-no-arguments
    run_case cli-one-argument "$samples"
    run_case cli-three-arguments "$samples" "$sheet" extra
    run_changed_case cli-json-space-first --json report.json "$samples" "$sheet"
    run_changed_case cli-json-space-last "$samples" "$sheet" --json report.json
    run_case cli-unknown-option --bogus "$samples" "$sheet"
    run_case cli-missing-value "$samples" "$sheet" -s
    run_changed_case cli-help --help
    run_case cli-version --version

    # Outputs that are another output or an input: the old build wrote them over each other (exit 0), the new one
    # refuses them before it writes anything (exit 2, both uses named), the settings file included.
    run_changed_case clash-json-header --json=same.out --header same.out "$samples" "$sheet"
    run_changed_case clash-settings-json --settings-file notes.txt --json=notes.txt "$samples" "$sheet"
    run_changed_case clash-settings-sheet --settings-file notes.txt "$samples" notes.txt
    mkdir -p "$sandbox/clash"
    cp "$samples/circle.ico" "$sandbox/clash/"
    run_changed_case clash-settings-icon --settings-file "$sandbox/clash/circle.ico" "$sandbox/clash" "$sheet"
    cp "$sandbox/clash/circle.ico" "$results/clash-settings-icon/circle-after.ico"
    # One size's sheet through a link to another's, there or not yet.
    ln -s strip-32.bmp "$sandbox/clash/strip-16.bmp"
    ln -s loose-32.bmp "$sandbox/clash/loose-16.bmp"
    run_changed_case clash-sizes-link --sizes 16,32 "$samples" "$sandbox/clash/strip.bmp"
    run_changed_case clash-sizes-dangling-link --sizes 16,32 "$samples" "$sandbox/clash/loose.bmp"
    # An empty header name wrote no header and said nothing.
    run_changed_case refuse-header-empty --header '' "$samples" "$sheet"

    # The settings file beside the program, through one sequence of runs.
    run_changed_case settings-0-where-fresh --where
    run_case settings-1-created --settings
    run_case settings-2-stored --settings -s 16 "$samples" sheet.bmp
    run_case settings-3-from-file --settings
    run_case settings-4-spaces --settings --report-added -g 12 -r 7 "$spaced" "$out/sheet with spaces.bmp"
    run_case settings-5-folder-only --settings --no-subfolders --no-report-failed "$spaced"
    run_changed_case settings-6-refused --settings -s 26
    run_changed_case settings-7-write-fails --settings "$samples" "$out/no such folder/sheet.bmp"
    rm -rf "$sandbox/bin/Setting"
    seed_settings
    run_case settings-8-seeded --settings
    run_case settings-9-seeded-again --settings -r 3
    rm -rf "$sandbox/bin/Setting"
    : >"$sandbox/bin/Setting"  # a file where the folder should be: nothing can be opened or created
    run_case settings-10-cannot-open --settings "$samples" "$sheet"
    rm -f "$sandbox/bin/Setting"

    # The keys a run adds only once used (modes, format, background, sizes, header), written, read back, and
    # kept in place when the values go back to their defaults.
    # Their header's guard and enum name, and the warning of a --background that a bmp32 or bmp4 sheet does not
    # use, are new since 2026-12-17 (changed on purpose); the settings files are the same.
    if "$cli" --help 2>/dev/null | grep -q -- '--sizes'; then
        run_changed_case settings-11-later-keys --settings --any-depth --format bmp32 --background 102030 \
            --sizes 16,24 --header icons.h "$samples" sheet.bmp
        run_changed_case settings-12-later-keys-read --settings
        run_changed_case settings-13-later-keys-default --settings -s 32 --no-any-depth --format bmp4 --background FFFFFF
        rm -rf "$sandbox/bin/Setting"
    fi
    # The sources and the SVG colour kept once used, and a later run going by them (new keys: changed on purpose).
    run_changed_case settings-14-sources-kept --settings --sources ico,svg --svg-colour 202020 "$mixed" sheet.bmp
    run_changed_case settings-15-sources-read --settings --report-added
    rm -rf "$sandbox/bin/Setting"

    # Format names in any letter case, which the old build refused, and sheets whose name says another kind of
    # image than they hold, which the new build warns of on stderr (the sheet and exit status as before).
    if "$cli" --help 2>/dev/null | grep -q -- '--format'; then
        run_changed_case format-name-upper --format BMP32 "$samples" "$sheet"
        run_changed_case format-name-mixed --format Png "$samples" "$out/sheet.png"
        run_changed_case name-png-in-bmp --format png "$samples" "$sheet"
        run_changed_case name-bmp-in-png "$samples" "$out/sheet.PNG"
        run_changed_case name-sizes-png-in-bmp --format png --sizes 16,32 "$samples" "$sheet"
        # No warning for these two; their PNG sheets are written by the new encoder (changed on purpose).
        run_changed_case name-png-in-png --format png "$samples" "$out/sheet.png"
        run_changed_case name-other-extension --format png "$samples" "$out/sheet.img"
    fi
}

start=$(date +%s)
run_all_cases "$work/old" "${binaries[0]}"
run_all_cases "$work/new" "${binaries[1]}"
rm -rf "$sandbox"

# describe PATH_IN_CASE OLD NEW : a few lines on how two recorded results differ.
describe() {
    local what=$1 a=$2 b=$3
    if [ ! -e "$a" ] && [ ! -L "$a" ]; then
        echo "  $what: only the new binary left it"
    elif [ ! -e "$b" ] && [ ! -L "$b" ]; then
        echo "  $what: only the old binary left it"
    elif [ "$what" = exit-code ]; then
        echo "  exit code: old $(cat "$a"), new $(cat "$b")"
    elif [ "$what" = stdout ] || [ "$what" = stderr ] || [[ $what == settings/* ]]; then
        echo "  $what differs:"
        diff -u --label old --label new "$a" "$b" | sed -n '3,14{s/\r$/\\r/;s/^/    /;p}' | cut -c1-120
    else
        echo "  $what differs: $(cmp "$a" "$b" 2>&1 | sed "s|^.*differ: |first at |"); sizes $(stat -c %s "$a") and $(stat -c %s "$b") bytes"
    fi
}

differing=0
changed=0
for name in "${cases[@]}"; do
    lines=()
    while IFS= read -r -d '' rel; do
        a=$work/old/$name/$rel
        b=$work/new/$name/$rel
        if [ -d "$a" ] && [ -d "$b" ]; then
            continue
        fi
        if ! cmp -s "$a" "$b" 2>/dev/null; then
            lines+=("$(describe "$rel" "$a" "$b")")
        fi
    done < <({ (cd "$work/old/$name" && find . -mindepth 1 -printf '%P\0'); \
               (cd "$work/new/$name" && find . -mindepth 1 -printf '%P\0'); } | sort -z -u)
    if [ ${#lines[@]} -gt 0 ] && is_changed_case "$name"; then
        changed=$((changed + 1))
        echo "changed on purpose: $name"
        printf '%s\n' "${lines[@]}"
    elif [ ${#lines[@]} -gt 0 ]; then
        differing=$((differing + 1))
        echo "DIFFERS: $name"
        printf '%s\n' "${lines[@]}"
    fi
done

# bmp4 named is the default, byte for byte, in each binary that has --format.
for r in $has_formats; do
    if ! diff -r "$r/samples-s32" "$r/samples-s32-format-bmp4" >/dev/null; then
        differing=$((differing + 1))
        echo "DIFFERS: --format bmp4 against the default in $(basename "$r")"
    fi
done

elapsed=$(($(date +%s) - start))
if [ $differing -eq 0 ]; then
    echo "identical: all ${#cases[@]} cases agree but the $changed changed on purpose (${elapsed}s)"
    exit 0
fi
echo "different: $differing of ${#cases[@]} cases differ (${elapsed}s)"
exit 1
