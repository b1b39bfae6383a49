#!/usr/bin/env python3
"""Writes a folder of good, odd and damaged icon files for the before/after output comparison.

    scripts/make-damaged-icons.py FOLDER

The folder must not exist yet or be empty. The files are the same on every run (no randomness, no clock),
so two tilora-cli builds can be run over them and their outputs compared byte for byte
(scripts/compare-outputs.sh does that). Each file aims at one way a file can be good, odd or broken;
the table at the end says which.
"""
import os
import socket
import struct
import sys

ICO_HEADER = 6  # reserved, type, image count
ICO_ENTRY = 16  # width, height, colours, reserved, planes, bits, size, offset
BMP_INFO = 40   # the image header of a bitmap image in an icon


# Channel levels on both sides of every step of the colour reduction, so that a moved boundary shows.
LEVELS = (0, 1, 63, 64, 127, 128, 129, 159, 160, 191, 192, 207, 208, 254, 255)
COLOURS = [(r, g, b) for r in LEVELS for g in LEVELS for b in LEVELS]


def pattern_colours(count, offset):
    """count palette entries taken in turn from the level mixes, starting at offset."""
    return [COLOURS[(offset + i) % len(COLOURS)] for i in range(count)]


def bmp_image(width, bits, palette_offset=0):
    """The bytes of one bitmap image: header, palette (up to 8 bits), colour rows, mask rows."""
    height = width
    out = bytearray(struct.pack("<IiiHHIIiiII", BMP_INFO, width, height * 2, 1, bits, 0, 0, 0, 0, 0, 0))
    if bits <= 8:
        entries = 1 << bits
        colours = pattern_colours(entries, palette_offset)
        for r, g, b in colours:
            out += bytes((b, g, r, 0))
    row_bytes = ((width * bits + 31) // 32) * 4
    for y in range(height):
        row = bytearray(row_bytes)
        for x in range(width):
            v = (x * 3 + y * 5 + (x * y) // 7)
            if bits == 8:
                row[x] = (y * width + x) & 0xFF  # every palette entry shows
            elif bits == 4:
                row[x // 2] |= (v & 0x0F) << (4 if x % 2 == 0 else 0)
            elif bits == 1:
                row[x // 8] |= (v & 1) << (7 - x % 8)
            elif bits == 24:
                row[x * 3:x * 3 + 3] = bytes(((v * 3) & 0xFF, (v * 5) & 0xFF, (v * 7) & 0xFF))
            elif bits == 32:
                row[x * 4:x * 4 + 4] = bytes(((v * 3) & 0xFF, (v * 5) & 0xFF, (v * 7) & 0xFF, 255 if x > 2 else 0))
        out += row
    mask_bytes = ((width + 31) // 32) * 4
    for y in range(height):
        row = bytearray(mask_bytes)
        for x in range(width):
            # Transparent corners and a transparent stripe, to show the white background.
            if (x < 3 and y < 3) or (x + y) % 11 == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def png_image(side):
    """A PNG stream's signature and IHDR chunk followed by filler: no bitmap header."""
    ihdr = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + ihdr + b"\0\0\0\0" + bytes(64)


def ico(images, type_field=1, count=None):
    """An icon file of (width, bits, image bytes) entries, laid out one after the other."""
    out = bytearray(struct.pack("<HHH", 0, type_field, len(images) if count is None else count))
    offset = ICO_HEADER + ICO_ENTRY * len(images)
    for width, bits, blob in images:
        colours = 16 if bits == 4 else 0
        out += struct.pack("<BBBBHHII", width & 0xFF, width & 0xFF, colours, 0, 1, bits, len(blob), offset)
        offset += len(blob)
    for _, _, blob in images:
        out += blob
    return bytes(out)


def image(width, bits, **kw):
    return (width, bits, bmp_image(width, bits, **kw))


def all_sizes(bits, offset=0):
    """One image at each of the four sizes; each image takes its own run of palette colours."""
    step = 1 << bits
    return ico([image(w, bits, palette_offset=offset + i * step) for i, w in enumerate((16, 32, 48, 64))])


def cut(data, size):
    return data[:size]


def patched_u32(data, offset, value):
    out = bytearray(data)
    out[offset:offset + 4] = struct.pack("<I", value)
    return bytes(out)


def padded(data, size=100 * 1024):
    """The bytes with zeros behind them up to size: more than the first read of a larger file."""
    return data + bytes(size - len(data))


def many_entries(count):
    """One 32-px 8-bit image that count directory entries all point at."""
    blob = bmp_image(32, 8)
    offset = ICO_HEADER + ICO_ENTRY * count
    entry = struct.pack("<BBBBHHII", 32, 32, 0, 0, 1, 8, len(blob), offset)
    return struct.pack("<HHH", 0, 1, count) + entry * count + blob


def one_32(bits=8):
    return ico([image(32, bits)])


def build_table():
    """(relative path as bytes, content) for every regular file."""
    good8 = all_sizes(8)
    good4 = all_sizes(4)
    one8 = one_32(8)
    image_start = ICO_HEADER + ICO_ENTRY
    palette_end_8 = image_start + BMP_INFO + 256 * 4
    pixels_end_8 = palette_end_8 + 32 * 32
    table = [
        # Good icons, every size, both depths, with transparent pixels.
        (b"good-8bit.ico", good8),
        (b"good-4bit.ico", good4),
        # More palettes, so that every level mix is on the sheet at some size.
        (b"good-8bit-b.ico", all_sizes(8, 1024)),
        (b"good-8bit-c.ico", all_sizes(8, 2048)),
        (b"good-8bit-d.ico", all_sizes(8, 3072)),
        (b"good-4bit-b.ico", all_sizes(4, 64)),
        # A 4-bit 32-px image listed before an 8-bit one, and a 1-bit one before both.
        (b"mixed-depths.ico", ico([image(32, 1), image(32, 4), image(32, 8), image(16, 8)])),
        # Depths the sheet does not take.
        (b"only-24bit.ico", ico([image(16, 24), image(32, 24), image(48, 24), image(64, 24)])),
        (b"only-32bit.ico", ico([image(16, 32), image(32, 32), image(48, 32), image(64, 32)])),
        (b"png-image.ico", ico([(32, 32, png_image(32)), (64, 32, png_image(64))])),
        (b"png-and-bitmap.ico", ico([(32, 32, png_image(32)), image(32, 8)])),
        # Cut short at each part of the file.
        (b"cut-in-header.ico", cut(one8, 3)),
        (b"cut-in-directory.ico", cut(one8, ICO_HEADER + 5)),
        (b"cut-in-image-header.ico", cut(one8, image_start + 20)),
        (b"cut-in-palette.ico", cut(one8, image_start + BMP_INFO + 100)),
        (b"cut-in-pixels.ico", cut(one8, palette_end_8 + 300)),
        (b"cut-in-mask.ico", cut(one8, pixels_end_8 + 10)),
        (b"cut-one-byte-short.ico", cut(one8, len(one8) - 1)),
        # Directory entries that point outside the file.
        (b"directory-past-end.ico", ico([image(32, 8)], count=40)),
        (b"image-header-past-end.ico", patched_u32(one8, ICO_HEADER + 12, len(one8) + 100)),
        (b"image-offset-wraps.ico", patched_u32(one8, ICO_HEADER + 12, 0xFFFFFFF0)),
        (b"image-size-lies.ico", patched_u32(one8, ICO_HEADER + 8, 0x7FFFFFFF)),
        (b"image-size-too-small.ico", patched_u32(one8, ICO_HEADER + 8, BMP_INFO + 10)),
        # Header fields that are wrong.
        (b"zero-count.ico", ico([image(32, 8)], count=0)),
        (b"huge-count.ico", ico([image(32, 8)], count=0xFFFF)),
        (b"type-cursor.ico", ico([image(32, 8)], type_field=2)),
        (b"type-zero.ico", ico([image(32, 8)], type_field=0)),
        (b"header-width-differs.ico", patched_u32(one8, image_start + 4, 48)),
        (b"header-width-negative.ico", patched_u32(one8, image_start + 4, 0xFFFFFFE0)),
        (b"header-bits-differ.ico", patched_u32(one8, image_start + 12, 1 | (4 << 16))),
        (b"empty.ico", b""),
        # Larger than the first read (64 KiB): judged by their header and directory before the rest is read.
        (b"large-good.ico", padded(good8)),
        (b"large-long-directory.ico", padded(many_entries(4200), 120 * 1024)),
        (b"large-type-cursor.ico", padded(ico([image(32, 8)], type_field=2))),
        (b"large-zeros.ico", bytes(100 * 1024)),
        (b"large-directory-past-end.ico", padded(struct.pack("<HHH", 0, 1, 0xFFFF))),
        (b"large-image-past-end.ico", padded(patched_u32(one8, ICO_HEADER + 8, 0x7FFFFFFF))),
        (b"text.ico", b"this is not an icon file\n"),
        # Names: letter cases, equal names in sub-folders, a name that is not UTF-8.
        (b"UPPER.ICO", one_32(4)),
        (b"Mixed-Case.Ico", one_32(8)),
        (b"sub-a/same.ico", one_32(8)),
        (b"sub-b/same.ico", one_32(4)),
        (b"sub-b/deeper/same.ico", all_sizes(8)),
        (b"caf\xe9-latin1.ico", one_32(8)),
        (b"\xff\xfe-bytes.ico", one_32(4)),
        (b"folder-named.ico/inside.ico", one_32(8)),
        # Files that are not listed at all.
        (b"notes.txt", b"not an icon\n"),
        (b"good.ico.bak", one8),
        # A folder with nothing usable in it, for a run that ends without a sheet.
        (b"nothing-usable/cut.ico", cut(one8, 30)),
        (b"nothing-usable/only-24bit.ico", ico([image(32, 24)])),
    ]
    return table


def write_odd_files(folder):
    """Things named like icons that cannot be read as files; none blocks a reader that opens without waiting."""
    odd = os.path.join(folder, b"odd")
    os.makedirs(odd, exist_ok=True)
    os.symlink(b"nowhere.ico", os.path.join(odd, b"dangling.ico"))
    os.symlink(b"loop.ico", os.path.join(odd, b"loop.ico"))
    os.mkfifo(os.path.join(odd, b"fifo.ico"))
    os.symlink(b"../good-4bit.ico", os.path.join(odd, b"link-to-good.ico"))
    os.symlink(b"/dev/zero", os.path.join(odd, b"device.ico"))  # endless when read to its end
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        sock.bind(os.path.join(odd, b"socket.ico"))
    except OSError:
        pass  # a path too long for a socket: the other odd files still stand
    finally:
        sock.close()


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: make-damaged-icons.py FOLDER\n")
        return 2
    folder = os.fsencode(sys.argv[1])
    os.makedirs(folder, exist_ok=True)
    if os.listdir(folder):
        sys.stderr.write("make-damaged-icons.py: the folder is not empty\n")
        return 2
    for relative, content in build_table():
        path = os.path.join(folder, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)
    write_odd_files(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
