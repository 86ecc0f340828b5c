#!/usr/bin/env python3
"""Writes the icon and cursor seeds ImageMagick does not write: 1 and 24 bits per pixel, a
directory of two sizes from which the decoder has to choose, and small images stored as PNG.
Run from the repository root: python3 fuzz/make_icon_seeds.py"""

import struct
import zlib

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


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_image(width, height, colour_type, bit_depth, rows, interlace=0, extra_chunks=b""):
    """A PNG of the given rows, each already filtered (its filter byte first)."""
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, interlace)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + extra_chunks +
            png_chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + png_chunk(b"IEND", b""))


# Stored as PNG: 8 × 6 red, green, blue and alpha, its alpha running from 0 to 255 along each
# row, each row with a different filter so that every filter is undone.
rgba_rows = [bytes([y % 5]) + bytes(v for x in range(WIDTH) for v in (x * 30, y * 40, 200 - x * 20, x * 36))
             for y in range(HEIGHT)]
rgba_png = png_image(WIDTH, HEIGHT, 6, 8, rgba_rows)
# A 2-bit palette of four colours, the first transparent and the second half so (tRNS), as a
# cursor; each row holds the four indices twice.
palette = png_chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0]))
transparency = png_chunk(b"tRNS", bytes([0, 128]))
palette_png = png_image(WIDTH, HEIGHT, 3, 2, [bytes([0, 0x1B, 0x1B])] * HEIGHT, 0, palette + transparency)
# 16 bits a sample in the seven passes of Adam7: the test fixture of that name, made by ImageMagick.
with open("tests/fixtures/png/rgb16_interlaced_7x9.png", "rb") as f:
    interlaced_png = f.read()

with open(OUT + "icon_png.ico", "wb") as f:
    f.write(icon_file(1, [(WIDTH, 0, rgba_png)]))
with open(OUT + "cursor_png.cur", "wb") as f:
    f.write(icon_file(2, [(WIDTH, 0, palette_png)]))
with open(OUT + "icon_png_interlaced.ico", "wb") as f:
    f.write(icon_file(1, [(7, 0, interlaced_png)]))
# As icon tools write them: bitmaps of the small sizes first, then the large image as PNG, last.
with open(OUT + "icon_modern.ico", "wb") as f:
    f.write(icon_file(1, [(WIDTH, 0, twenty_four), (0, 0, rgba_png)]))
