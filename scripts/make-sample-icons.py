#!/usr/bin/env python3
"""Draws Tilora's bundled sample icons into data/samples/.

Every icon here is drawn by this script: simple shapes and letters in 4- and
8-bit Windows icons at 16, 32 and 48 pixels, with transparent corners, plus a
few files that are deliberately not usable at 32 pixels. Run it again to
rebuild the folder; the output is the same byte for byte.
"""

import math
import os
import struct
import sys

# Colours as (red, green, blue).
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
RED = (220, 30, 30)
GREEN = (40, 170, 60)
BLUE = (30, 60, 210)
YELLOW = (250, 220, 40)
ORANGE = (245, 140, 20)   # reduces to a sheet colour by the rule table
PURPLE = (130, 40, 150)
TEAL = (20, 130, 140)
GREY = (128, 128, 128)
SKY = (120, 190, 240)

# A 5 x 7 font for the letters we draw, top row first.
FONT = {
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
}


def shape_pixels(size, kind):
    """Yields (x, y, inside) with y counted from the top."""
    c = (size - 1) / 2.0
    r = size * 0.42
    for y in range(size):
        for x in range(size):
            dx, dy = x - c, y - c
            if kind == "circle":
                inside = dx * dx + dy * dy <= r * r
            elif kind == "square":
                inside = abs(dx) <= r * 0.85 and abs(dy) <= r * 0.85
            elif kind == "diamond":
                inside = abs(dx) + abs(dy) <= r * 1.1
            elif kind == "triangle":
                top, bottom = c - r, c + r
                inside = top <= y <= bottom and abs(dx) <= (y - top) / (bottom - top) * r
            elif kind == "ring":
                d = math.hypot(dx, dy)
                inside = r * 0.55 <= d <= r
            elif kind == "heart":
                u, v = dx / r, -dy / r
                inside = (u * u + v * v - 0.6) ** 3 - u * u * v ** 3 <= 0
            else:
                inside = True
            yield x, y, inside


def letter_pixels(size, letter):
    glyph = FONT[letter]
    scale = max(1, size // 9)
    left = (size - 5 * scale) // 2
    top = (size - 7 * scale) // 2
    for y in range(size):
        for x in range(size):
            gx, gy = (x - left) // scale, (y - top) // scale
            inside = 0 <= gx < 5 and 0 <= gy < 7 and glyph[gy][gx] == "#"
            yield x, y, inside


def render(size, pixels, fg, bg, outline=None):
    """A size x size image, top row first: (index rows, mask rows, palette)."""
    palette = [WHITE, fg, bg] + ([outline] if outline else [])
    index = [[0] * size for _ in range(size)]
    mask = [[1] * size for _ in range(size)]
    inside = {(x, y) for x, y, i in pixels if i}
    for (x, y) in inside:
        edge = any((x + ox, y + oy) not in inside for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        index[y][x] = 3 if (outline and edge) else 1
        mask[y][x] = 0
    return index, mask, palette


def letter_tile(size, letter, fg, bg):
    """A rounded square of bg with a letter in fg."""
    base = list(shape_pixels(size, "square"))
    glyph = {(x, y) for x, y, i in letter_pixels(size, letter) if i}
    index = [[0] * size for _ in range(size)]
    mask = [[1] * size for _ in range(size)]
    for x, y, i in base:
        if i:
            mask[y][x] = 0
            index[y][x] = 1 if (x, y) in glyph else 2
    return index, mask, [WHITE, fg, bg]


def bmp_image(size, bits, index, mask, palette):
    """The image block of one icon entry: header, palette, pixels, AND mask."""
    entries = 1 << bits
    out = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, 0, 0, 0, 0, 0)
    for i in range(entries):
        r, g, b = palette[i] if i < len(palette) else BLACK
        out += bytes((b, g, r, 0))
    rows = range(size - 1, -1, -1)  # stored bottom row first
    for y in rows:
        row = index[y]
        if bits == 8:
            out += bytes(row)
        else:
            out += bytes((row[x] << 4) | row[x + 1] for x in range(0, size, 2))
    mask_row = ((size + 31) // 32) * 4
    for y in rows:
        bits_row = bytearray(mask_row)
        for x in range(size):
            if mask[y][x]:
                bits_row[x // 8] |= 0x80 >> (x % 8)
        out += bytes(bits_row)
    return out


def rgb_image(size):
    """A 24-bit image: listed by the survey, never usable."""
    out = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, 0, 0, 0, 0, 0)
    row = bytes((200, 120, 40) * size)
    out += row * size
    out += bytes(((size + 31) // 32) * 4) * size
    return out


def ico(images):
    """images: list of (width, bits, image bytes)."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for width, bits, data in images:
        out += struct.pack("<BBBBHHII", width % 256, width % 256, 16 if bits == 4 else 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    return out


def shape_icon(kind, fg, bg, sizes_bits, outline=None):
    images = []
    for size, bits in sizes_bits:
        index, mask, palette = render(size, shape_pixels(size, kind), fg, bg, outline)
        images.append((size, bits, bmp_image(size, bits, index, mask, palette)))
    return ico(images)


def letter_icon(letter, fg, bg, bits):
    images = []
    for size in (16, 32, 48):
        index, mask, palette = letter_tile(size, letter, fg, bg)
        images.append((size, bits, bmp_image(size, bits, index, mask, palette)))
    return ico(images)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "samples")
    os.makedirs(os.path.join(root, "more"), exist_ok=True)
    all3 = lambda bits: [(16, bits), (32, bits), (48, bits)]
    files = {
        "circle.ico": shape_icon("circle", RED, RED, all3(4), outline=BLACK),
        "Square.ico": shape_icon("square", BLUE, BLUE, all3(8), outline=SKY),
        "triangle.ico": shape_icon("triangle", GREEN, GREEN, all3(4), outline=BLACK),
        "diamond.ico": shape_icon("diamond", YELLOW, YELLOW, all3(8), outline=ORANGE),
        "ring.ico": shape_icon("ring", PURPLE, PURPLE, all3(4)),
        "HEART.ICO": shape_icon("heart", RED, RED, [(16, 8), (32, 4), (32, 8), (48, 8)], outline=PURPLE),
        "letter-t.ico": letter_icon("T", WHITE, TEAL, 4),
        "letter-i.ico": letter_icon("I", YELLOW, BLUE, 8),
        "letter-l.ico": letter_icon("L", BLACK, ORANGE, 4),
        "letter-o.ico": letter_icon("O", WHITE, GREY, 8),
        "more/letter-r.ico": letter_icon("R", WHITE, RED, 4),
        "more/letter-a.ico": letter_icon("A", BLACK, GREEN, 8),
        "more/circle.ico": shape_icon("circle", SKY, SKY, all3(8), outline=BLUE),
        # Not usable at 32 pixels: only other sizes, a 24-bit image, a cut-off file.
        "only-48.ico": shape_icon("ring", TEAL, TEAL, [(48, 4)]),
        "photo-24bit.ico": ico([(32, 24, rgb_image(32))]),
    }
    broken = shape_icon("square", GREEN, GREEN, [(32, 4)])
    files["broken.ico"] = broken[: len(broken) // 2]
    for name, data in files.items():
        with open(os.path.join(root, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
