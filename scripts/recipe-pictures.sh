#!/usr/bin/env bash
# Renders the pictures of the README's recipes into docs/recipes/: each recipe's command run as the README gives
# it on data/samples/, its sheets enlarged (each pixel a square, no smoothing) and, where they are transparent,
# shown over a light checkerboard.
#
#   scripts/recipe-pictures.sh TILORA_CLI
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
cli=$(realpath "$1")
out=$repo/docs/recipes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/run"
cp -R "$repo/data/samples" "$work/run/icons"
cd "$work/run"

# Enlarges a sheet by $2 and lays it over the checkerboard: $1 sheet, $3 the picture.
show() {
    local size
    convert "$1" -filter point -resize "$2"% "$work/big.png"
    size=$(identify -format '%wx%h' "$work/big.png")
    convert -size 16x16 xc:'#f6f6f6' -fill '#dedede' -draw 'rectangle 0,0 7,7 rectangle 8,8 15,15' "$work/check.png"
    convert -size "$size" tile:"$work/check.png" "$work/big.png" -compose over -composite \
        -bordercolor '#888888' -border 1 -depth 8 "$3"
}

# A 32-bit toolbar strip for every DPI step, with the header of indices.
"$cli" -q --format bmp32 -g 0 -r 100 --sizes 16,20,24,32 --scale-down --header icons.h icons strip.bmp >/dev/null
for size in 16 20 24 32; do
    show strip-$size.bmp 200 "$work/strip-$size.png"
done
convert "$work"/strip-{16,20,24,32}.png -background white -gravity west -splice 0x6 -append +repage -chop 0x6 \
    -depth 8 "$out/toolbar-strips.png"

# A PNG sheet for the web or a game, with the JSON of its cells.
"$cli" -q --format png -g 0 -r 8 --scale-down --json=sheet.json icons sheet.png >/dev/null
show sheet.png 300 "$out/png-sheet.png"

# The classic 16-colour strip.
"$cli" -q -s 16 -g 0 -r 100 icons toolbar.bmp >/dev/null
show toolbar.bmp 300 "$out/classic-strip.png"
