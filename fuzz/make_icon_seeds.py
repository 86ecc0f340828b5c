#!/usr/bin/env python3
"""Writes the icon and cursor seeds ImageMagick does not write: 1 and 24 bits per pixel, and a
directory of two sizes from which the decoder has to choose. Run from the repository root:
python3 fuzz/make_icon_seeds.py"""

import struct

OUT = "fuzz/corpus/decode_picture_fuzz/"
WIDTH, HEIGHT = 8, 6


def padded(row):
    return row + bytes(-len(row) % 4)


def image(bits_per_pixel, colours, colour_rows, mask_rows, width=WIDTH):
    """A 40-byte information header (height doubled for the mask), the colour table, the colour
    bitmap and the mask, each bitmap's rows bottom first."""
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * len(colour_rows), 1, bits_per_pixel, 0, 0, 0, 0,
                         len(colours), 0)
    table = b"".join(bytes([blue, green, red, 0]) for red, green, blue in colours)
    return header + table + b"".join(map(padded, colour_rows)) + b"".join(map(padded, mask_rows))


def icon_file(kind, entries):
    """kind 1 for an icon, 2 for a cursor; entries are (width byte, colour-count byte, image)."""
    out = struct.pack("<HHH", 0, kind, len(entries))
    offset = 6 + 16 * len(entries)
    for width, colour_count, data in entries:
        out += struct.pack("<BBBBHHII", width, width, colour_count, 0, 1, 0, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, _, data in entries)


# 1 bit: a checkerboard, its top-left quarter transparent.
checker = [bytes([0xAA if y % 2 else 0x55]) for y in range(HEIGHT)]
mask = [bytes([0xF0 if y >= HEIGHT // 2 else 0x00]) for y in range(HEIGHT)]
one_bit = image(1, [(0, 0, 0), (255, 255, 255)], checker, mask)

# 24 bits: a gradient, stored blue, green, red, its right column transparent.
gradient = [bytes(v for x in range(WIDTH) for v in (x * 30, y * 40, 200 - x * 20)) for y in range(HEIGHT)]
right_column = [bytes([0x01]) for _ in range(HEIGHT)]
twenty_four = image(24, [], gradient, right_column)

with open(OUT + "icon1.ico", "wb") as f:
    f.write(icon_file(1, [(WIDTH, 2, one_bit)]))
with open(OUT + "icon24.ico", "wb") as f:
    f.write(icon_file(1, [(WIDTH, 0, twenty_four)]))
with open(OUT + "cursor1.cur", "wb") as f:
    f.write(icon_file(2, [(WIDTH, 2, one_bit)]))
# Two entries, the second with width byte 32 and 16 colours: the one the decoder chooses.
sixteen = [(i * 16, 255 - i * 16, (i * 40) % 256) for i in range(16)]
four_bit = image(4, sixteen, [bytes([0x01, 0x23, 0x45, 0x67]) for _ in range(2)], [bytes(4)] * 2, width=8)
with open(OUT + "icon_two_sizes.ico", "wb") as f:
    f.write(icon_file(1, [(WIDTH, 2, one_bit), (32, 16, four_bit)]))
