#!/usr/bin/env bash
# Renders docs/formats/bmp4-beside-bmp32.png: one folder of real icons as the 16-colour sheet beside the bmp32
# sheet, the latter over a light checkerboard where it is transparent. The icons themselves stay outside the
# repository; only the rendered picture is kept.
#
#   scripts/format-picture.sh TILORA_CLI [ICON_FOLDER]   (default folder: ../shared/real-icons beside the repository)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
cli=$1
icons=${2:-$(dirname "$repo")/shared/real-icons}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" -q --scale-down -r 12 "$icons" "$work/bmp4.bmp" >/dev/null
"$cli" -q --scale-down -r 12 --format bmp32 "$icons" "$work/bmp32.bmp" >/dev/null
size=$(identify -format '%wx%h' "$work/bmp32.bmp")
convert -size 16x16 xc:'#f6f6f6' -fill '#dedede' -draw 'rectangle 0,0 7,7 rectangle 8,8 15,15' "$work/check.png"
convert -size "$size" tile:"$work/check.png" "$work/bmp32.bmp" -compose over -composite "$work/right.png"
convert "$work/bmp4.bmp" -background white -gravity north -extent "$size" "$work/left.png"
convert "$work/left.png" "$work/right.png" -bordercolor '#888888' -border 1 -background white -gravity north \
    +append +repage -depth 8 "$repo/docs/formats/bmp4-beside-bmp32.png"
