#!/usr/bin/env python3
"""Draws Tilora's application icon: a sheet of paper holding a 2 x 2 grid of
coloured tiles, the program's own result in miniature.

Writes, into src/app/res/ (or the folder given as the only argument):
  tilora.ico      two 16-colour (4 bits per pixel) images, 32 x 32 and 16 x 16,
                  with an AND mask for the transparent surround; the program
                  embeds this file and uses it as its window icon
  tilora-32.png,
  tilora-16.png   the same pictures for the desktop entry

Only the standard library is used, so the script runs anywhere Python 3 does.
"""

import os
import struct
import sys
import zlib

# The classic 16-colour palette; the icon uses only these.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)
CLEAR = None  # transparent


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[CLEAR] * size for _ in range(size)]  # px[y][x], top row first

    def put(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = colour

    def rect(self, x0, y0, x1, y1, fill, border=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                self.put(x, y, border if edge and border is not None else fill)

    def shape(self, x0, y0, n, inside, fill, border):
        """Fills the cells (i, j) of an n x n box for which inside(i, j, n)
        holds; cells with an outside neighbour get the border colour."""
        def ins(i, j):
            return 0 <= i < n and 0 <= j < n and inside(i, j, n)
        for j in range(n):
            for i in range(n):
                if not ins(i, j):
                    continue
                edge = not all(ins(i + di, j + dj) for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                self.put(x0 + i, y0 + j, border if edge else fill)


def square(i, j, n):
    return True


def circle(i, j, n):
    c = (n - 1) / 2
    return (i - c) ** 2 + (j - c) ** 2 <= (n / 2) ** 2 - 0.3


def diamond(i, j, n):
    c = (n - 1) / 2
    return abs(i - c) + abs(j - c) <= c + 0.5


def triangle(i, j, n):
    # Point up: row j spans a width growing towards the base.
    half = (j + 1) / n * (n / 2)
    c = (n - 1) / 2
    return abs(i - c) <= half


def draw(size):
    cv = Canvas(size)
    if size == 32:
        cv.rect(4, 3, 29, 30, SILVER)           # shadow
        cv.rect(2, 1, 27, 28, WHITE, GREY)      # the sheet
        tiles, n = [(5, 4), (16, 4), (5, 15), (16, 15)], 10
    else:
        cv.rect(2, 2, 15, 15, SILVER)
        cv.rect(0, 0, 13, 13, WHITE, GREY)
        tiles, n = [(2, 2), (7, 2), (2, 7), (7, 7)], 5
    # shape, fill, border, the one colour used at 16 pixels (a border would
    # eat a 5-pixel shape whole)
    looks = [(square, RED, MAROON, RED), (circle, BLUE, NAVY, BLUE),
             (diamond, LIME, GREEN, GREEN), (triangle, YELLOW, OLIVE, OLIVE)]
    for (x, y), (inside, fill, border, small) in zip(tiles, looks):
        if size == 32:
            cv.shape(x, y, n, inside, fill, border)
        else:
            cv.shape(x, y, n, inside, small, small)
    return cv


def ico_image(cv):
    """One 4-bit icon image: header, palette, colour rows, mask rows."""
    n = cv.size
    xor_row = (n * 4 + 31) // 32 * 4
    and_row = (n + 31) // 32 * 4
    header = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 4, 0,
                         (xor_row + and_row) * n, 0, 0, 16, 0)
    palette = b''.join(struct.pack('BBBB', b, g, r, 0) for r, g, b in PALETTE)
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(n)):  # bottom row first
        row = [cv.px[y][x] for x in range(n)]
        nibbles = [0 if c is CLEAR else c for c in row]
        packed = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, n, 2))
        xor += packed.ljust(xor_row, b'\0')
        bits = bytearray(and_row)
        for x, c in enumerate(row):
            if c is CLEAR:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + palette + bytes(xor) + bytes(mask)


def ico_file(canvases):
    images = [ico_image(cv) for cv in canvases]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for cv, data in zip(canvases, images):
        out += struct.pack('<BBBBHHII', cv.size, cv.size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b''.join(images)


def png_file(cv):
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data
                + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    raw = bytearray()
    for row in cv.px:
        raw.append(0)  # no filter
        for c in row:
            raw += bytes((0, 0, 0, 0)) if c is CLEAR else bytes(PALETTE[c] + (255,))
    ihdr = struct.pack('>IIBBBBB', cv.size, cv.size, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr)
            + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'src', 'app', 'res')
    os.makedirs(out, exist_ok=True)
    big, small = draw(32), draw(16)
    files = {
        'tilora.ico': ico_file([big, small]),
        'tilora-32.png': png_file(big),
        'tilora-16.png': png_file(small),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)
        print(f'{name}: {len(data)} bytes')


if __name__ == '__main__':
    main()
