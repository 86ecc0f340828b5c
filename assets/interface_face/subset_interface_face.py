#!/usr/bin/env python3
"""Writes the program's interface face: the glyphs of its own texts, taken from a CJK face.

    subset_interface_face.py FONT_FILE FACE_INDEX FAMILY OUTPUT.cpp TEXT_FILE...

Every character of the text files is kept (the program's sources, so every text it can show is
covered), and the printable ASCII besides. The face keeps its outlines, metrics and layout
features for those characters and gets a family name of its own, so it never stands in for the
whole face it came from. The result is written as a C++ byte array the program registers at
start-up: opening it costs a few kilobytes, not the pages of a twenty-megabyte collection.
"""

import io
import sys

from fontTools import subset


def rename_family(font, family):
    """Gives the face's family, full, unique and PostScript names (name IDs 1 and 16, 4, 3 and 6)."""
    for record in font["name"].names:
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID == 4:
            record.string = family + " Regular"
        elif record.nameID in (3, 6):
            record.string = family.replace(" ", "") + "-Regular"


def main():
    font_file, face_index, family, output, *text_files = sys.argv[1:]
    text = "".join(chr(code) for code in range(0x20, 0x7F))
    for name in text_files:
        with open(name, encoding="utf-8") as source:
            text += source.read()

    options = subset.Options()
    options.font_number = int(face_index)
    options.desubroutinize = True
    options.recalc_timestamp = False
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14, 16, 17]
    options.name_languages = ["*"]
    font = subset.load_font(font_file, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    rename_family(font, family)
    buffer = io.BytesIO()
    subset.save_font(font, buffer, options)
    data = buffer.getvalue()

    lines = [", ".join(f"0x{byte:02x}" for byte in data[i:i + 16]) for i in range(0, len(data), 16)]
    with open(output, "w", encoding="utf-8") as out:
        out.write("// Written by subset_interface_face.py when the program is built.\n")
        out.write("#include \"assets/assets.h\"\n\n")
        out.write("namespace tessvane::assets {\n\nnamespace {\n\n")
        out.write(f"alignas(4) constexpr unsigned char kInterfaceFace[{len(data)}] = {{\n")
        out.write(",\n".join("    " + line for line in lines))
        out.write("\n};\n\n}  // namespace\n\n")
        out.write("std::span<const unsigned char> interfaceFaceBytes() noexcept { return kInterfaceFace; }\n\n")
        out.write("}  // namespace tessvane::assets\n")


if __name__ == "__main__":
    main()
