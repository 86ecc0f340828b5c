/*
 * Reads a device-independent bitmap's information header and colour table field by field, then
 * turns stored rows into red, green and blue bytes. The colour table is read from wherever the
 * reader stands, so readDibColourTable follows readDibInfoHeader on the same reader, taking
 * tableEntriesToRead entries. That table is what the 1-, 4- and 8-bit rows index when converted.
 * Nothing here checks header values or reorders the bottom-up rows.
 */
#include "image/decode/dib.h"

namespace tessvane::decode {

// Fields are read in stored order with no check between them, 4+4+4+2+2+4+4+4+4+4+4 = 40 bytes.
DibInfoHeader readDibInfoHeader(ByteReader& reader) noexcept {
    DibInfoHeader header;
    header.headerSize = reader.u32le();
    header.width = reader.i32le();
    header.height = reader.i32le();
    header.planes = reader.u16le();
    header.bitsPerPixel = reader.u16le();
    header.compression = reader.u32le();
    header.imageSize = reader.u32le();
    header.xPixelsPerMetre = reader.i32le();
    header.yPixelsPerMetre = reader.i32le();
    header.coloursUsed = reader.u32le();
    header.coloursImportant = reader.u32le();
    return header;
}

bool isReadableDibDepth(std::uint16_t bitsPerPixel) noexcept {
    switch (bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

// A nonzero colours-used value is returned as stored, even above 256; otherwise 8 bits gives 1 <<
// 8 = 256 entries and 1 bit gives 2.
std::uint64_t declaredTableEntries(const DibInfoHeader& header) noexcept {
    if (header.bitsPerPixel > 8) {
        return 0;
    }
    if (header.coloursUsed != 0) {
        return header.coloursUsed;
    }
    return std::uint64_t{1} << header.bitsPerPixel;
}

std::size_t tableEntriesToRead(const DibInfoHeader& header) noexcept {
    const std::uint64_t declared = declaredTableEntries(header);
    // A colours-used value of 1000 reads 256 entries; the declared entries past those are not read
    // here.
    return static_cast<std::size_t>(declared < 256 ? declared : 256);
}

ColourTable readDibColourTable(ByteReader& reader, std::size_t count) noexcept {
    ColourTable colours{};
    // The bound on colours.size() keeps a count above 256 from writing past the table.
    for (std::size_t i = 0; i < count && i < colours.size(); ++i) {
        const std::uint8_t blue = reader.u8();
        const std::uint8_t green = reader.u8();
        const std::uint8_t red = reader.u8();
        reader.skip(1);
        colours[i] = Rgb{.red = red, .green = green, .blue = blue};
    }
    return colours;
}

namespace {

void storeColour(const Rgb& colour, std::uint8_t* out) noexcept {
    out[0] = colour.red;
    out[1] = colour.green;
    out[2] = colour.blue;
}

}  // namespace

void convertDibRowToRgb(ByteSpan row, std::uint16_t bitsPerPixel, const ColourTable& colours,
                        std::span<std::uint8_t> rgb) noexcept {
    // Width comes from rgb's size, so bytes past a multiple of 3 stay unwritten.
    const std::size_t width = rgb.size() / 3;
    // At 4 bits a 10-pixel row needs (40 + 7) / 8 = 5 bytes; a shorter row returns with rgb
    // untouched, as does a depth with no case below.
    if (row.size() < dibRowPixelBytes(width, bitsPerPixel)) {
        return;
    }
    const std::uint8_t* in = row.data();
    std::uint8_t* out = rgb.data();
    switch (bitsPerPixel) {
        case 1:
            // The leftmost pixel sits in the most significant bit.
            for (std::size_t x = 0; x < width; ++x, out += 3) {
                // Pixel 10 lies in byte 1 at bit 7 - 2 = 5; the masked bit picks entry 0 or 1.
                storeColour(colours[(unsigned{in[x >> 3]} >> (7 - (x & 7))) & 1U], out);
            }
            break;
        case 4:
            // The leftmost pixel sits in the high nibble.
            for (std::size_t x = 0; x < width; ++x, out += 3) {
                // Even x takes the high nibble and odd x the low one, so pixel 3 is byte 1's low
                // nibble.
                const unsigned shift = (x & 1) != 0 ? 0U : 4U;
                storeColour(colours[(unsigned{in[x >> 1]} >> shift) & 0x0FU], out);
            }
            break;
        case 8:
            for (std::size_t x = 0; x < width; ++x, out += 3) {
                // An 8-bit index cannot reach past the 256-entry table.
                storeColour(colours[in[x]], out);
            }
            break;
        case 24:
            // Stored blue, green, red.
            for (std::size_t x = 0; x < width; ++x, in += 3, out += 3) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            }
            break;
        case 32:
            // Stored blue, green, red and a fourth byte this program ignores.
            for (std::size_t x = 0; x < width; ++x, in += 4, out += 3) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            }
            break;
        default:
            break;
    }
}

}  // namespace tessvane::decode
