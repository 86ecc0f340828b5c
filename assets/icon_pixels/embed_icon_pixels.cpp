// Writes the program icon's images as C++ arrays of 0xAARRGGBB words, so the running program
// shows them without decoding anything: embed_icon_pixels <icon.ico> <output.cpp>. Run by the
// build. Each image is decoded by the program's own icon decoder, given a file of that one
// image (the decoder picks one image of a file, and a file of one has no choice to make). The
// output depends on the icon's bytes alone: no time, path or user goes into it.

#include "base/byte_buffer.h"
#include "image/decode/decoded_picture.h"
#include "image/decode/icon_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using tessvane::ByteBuffer;

constexpr std::size_t kHeaderBytes = 6;
constexpr std::size_t kEntryBytes = 16;

[[nodiscard]] unsigned readU16(const ByteBuffer& bytes, std::size_t at) {
    return static_cast<unsigned>(bytes[at]) | (static_cast<unsigned>(bytes[at + 1]) << 8);
}

[[nodiscard]] std::uint32_t readU32(const ByteBuffer& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(readU16(bytes, at)) | (static_cast<std::uint32_t>(readU16(bytes, at + 2)) << 16);
}

// The file's entry `index` alone: its header, its directory entry pointing just past them, and
// its image's bytes. Empty when the entry's image lies outside the file.
[[nodiscard]] ByteBuffer fileOfOneImage(const ByteBuffer& bytes, std::size_t index) {
    const std::size_t entry = kHeaderBytes + index * kEntryBytes;
    const std::uint32_t size = readU32(bytes, entry + 8);
    const std::uint32_t offset = readU32(bytes, entry + 12);
    if (offset > bytes.size() || size > bytes.size() - offset) {
        return {};
    }
    ByteBuffer one(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kHeaderBytes));
    one[4] = 1;  // one image
    one[5] = 0;
    one.insert(one.end(), bytes.begin() + static_cast<std::ptrdiff_t>(entry),
               bytes.begin() + static_cast<std::ptrdiff_t>(entry + kEntryBytes));
    const std::uint32_t newOffset = kHeaderBytes + kEntryBytes;
    for (std::size_t i = 0; i < 4; ++i) {
        one[kHeaderBytes + 12 + i] = static_cast<std::uint8_t>(newOffset >> (8 * i));
    }
    one.insert(one.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
               bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
    return one;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: embed_icon_pixels <icon.ico> <output.cpp>\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const ByteBuffer bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < kHeaderBytes) {
        std::fprintf(stderr, "embed_icon_pixels: %s is no icon file\n", argv[1]);
        return 1;
    }
    const unsigned count = readU16(bytes, 4);
    if (bytes.size() < kHeaderBytes + std::size_t{count} * kEntryBytes) {
        std::fprintf(stderr, "embed_icon_pixels: %s has a directory cut short\n", argv[1]);
        return 1;
    }

    std::ostringstream arrays;
    std::ostringstream table;
    for (unsigned index = 0; index < count; ++index) {
        const auto picture = tessvane::decode::decodeIcon(fileOfOneImage(bytes, index));
        const auto* icon = picture ? std::get_if<tessvane::decode::IconPixels>(&picture->pixels) : nullptr;
        if (icon == nullptr) {
            std::fprintf(stderr, "embed_icon_pixels: image %u of %s does not decode\n", index, argv[1]);
            return 1;
        }
        arrays << "constexpr std::uint32_t kImage" << index << "[] = {";
        for (std::size_t i = 0; i < icon->argb.size(); ++i) {
            char word[16];
            std::snprintf(word, sizeof word, "0x%08X", static_cast<unsigned>(icon->argb[i]));
            arrays << (i % 8 == 0 ? "\n    " : " ") << word << ",";
        }
        arrays << "\n};\n";
        table << "    {.width = " << picture->width << ", .height = " << picture->height << ", .argb = kImage" << index
              << "},\n";
    }

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "// The program icon's images, decoded from tessvane.ico when the program was built.\n\n"
        << "#include \"assets/assets.h\"\n\n#include <cstdint>\n\nnamespace tessvane::assets {\nnamespace {\n\n"
        << arrays.str() << "\nconstexpr IconImagePixels kImages[] = {\n"
        << table.str() << "};\n\n}  // namespace\n\n"
        << "std::span<const IconImagePixels> programIconImages() noexcept { return kImages; }\n\n"
        << "}  // namespace tessvane::assets\n";
    out.close();
    return out ? 0 : 1;
}
