#pragma once

// Assembles BMP, ICO/CUR and PCX files byte by byte, every field named, so that a decoder test
// can break exactly one rule of a format and a GUI test can show exactly the pixels it checks.

#include "base/byte_buffer.h"
#include "image/decode/decoded_picture.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace tessvane::test {

using decode::Rgb;

// Little-endian writer.
class Bytes {
public:
    Bytes& u8(std::uint8_t value) {
        m_data.push_back(value);
        return *this;
    }
    Bytes& u16(std::uint16_t value) {
        return u8(static_cast<std::uint8_t>(value)).u8(static_cast<std::uint8_t>(value >> 8));
    }
    Bytes& u32(std::uint32_t value) {
        return u16(static_cast<std::uint16_t>(value)).u16(static_cast<std::uint16_t>(value >> 16));
    }
    Bytes& i32(std::int32_t value) { return u32(static_cast<std::uint32_t>(value)); }
    Bytes& raw(const std::vector<std::uint8_t>& bytes) {
        m_data.insert(m_data.end(), bytes.begin(), bytes.end());
        return *this;
    }
    Bytes& raw(std::initializer_list<std::uint8_t> bytes) {
        m_data.insert(m_data.end(), bytes.begin(), bytes.end());
        return *this;
    }
    Bytes& fill(std::size_t count, std::uint8_t value) {
        m_data.insert(m_data.end(), count, value);
        return *this;
    }
    [[nodiscard]] std::size_t size() const { return m_data.size(); }
    [[nodiscard]] const ByteBuffer& data() const { return m_data; }

private:
    ByteBuffer m_data;
};

// The 40-byte information header shared by BMP files and icon images.
struct DibFields {
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bitsPerPixel = 24;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
};

inline void appendDibInfoHeader(Bytes& out, const DibFields& dib) {
    out.u32(dib.headerSize)
        .i32(dib.width)
        .i32(dib.height)
        .u16(dib.planes)
        .u16(dib.bitsPerPixel)
        .u32(dib.compression)
        .u32(0)  // image size, not needed for uncompressed rows
        .i32(0)  // horizontal resolution
        .i32(0)  // vertical resolution
        .u32(dib.coloursUsed)
        .u32(0);  // colours important
}

inline void appendColourTable(Bytes& out, const std::vector<Rgb>& colours) {
    for (const Rgb& colour : colours) {
        out.u8(colour.blue).u8(colour.green).u8(colour.red).u8(0);
    }
}

// Rows as stored (bottom row first), each padded with zeros to a multiple of 4 bytes.
inline std::vector<std::uint8_t> paddedRows(const std::vector<std::vector<std::uint8_t>>& rows) {
    std::vector<std::uint8_t> out;
    for (const auto& row : rows) {
        out.insert(out.end(), row.begin(), row.end());
        out.insert(out.end(), (4 - row.size() % 4) % 4, 0);
    }
    return out;
}

struct BmpFields {
    DibFields dib;
    std::vector<Rgb> colours;                  // the colour table as written
    std::optional<std::uint32_t> pixelOffset;  // 54 + the table when not given
    std::size_t gap = 0;                       // bytes written between the table and the pixels
    std::vector<std::uint8_t> pixelData;       // the stored rows, padding included
};

inline ByteBuffer makeBmp(const BmpFields& fields) {
    const auto tableBytes = static_cast<std::uint32_t>(4 * fields.colours.size());
    const std::uint32_t offset = fields.pixelOffset.value_or(54 + tableBytes + static_cast<std::uint32_t>(fields.gap));
    Bytes out;
    out.raw({'B', 'M'})
        .u32(static_cast<std::uint32_t>(54 + tableBytes + fields.gap + fields.pixelData.size()))  // file size
        .u32(0)                                                                                   // reserved
        .u32(offset);
    appendDibInfoHeader(out, fields.dib);
    appendColourTable(out, fields.colours);
    out.fill(fields.gap, 0xEE);
    out.raw(fields.pixelData);
    return out.data();
}

// One image of an icon file: information header (height doubled for the mask), colour
// table, colour bitmap and mask, both bitmaps given as stored rows (bottom first).
struct IconImageFields {
    DibFields dib;  // dib.height is the natural height; the header gets twice that
    std::vector<Rgb> colours;
    std::vector<std::vector<std::uint8_t>> colourRows;
    std::vector<std::vector<std::uint8_t>> maskRows;
};

inline ByteBuffer makeIconImage(const IconImageFields& fields) {
    Bytes out;
    DibFields dib = fields.dib;
    dib.height *= 2;
    appendDibInfoHeader(out, dib);
    appendColourTable(out, fields.colours);
    out.raw(paddedRows(fields.colourRows));
    out.raw(paddedRows(fields.maskRows));
    return out.data();
}

struct IconEntryFields {
    std::uint8_t width = 0;
    std::uint8_t height = 0;
    std::uint8_t colourCount = 0;
    std::uint16_t bitCount = 0;  // or the hot spot's y for a cursor
    ByteBuffer image;
    std::optional<std::uint32_t> byteCount;  // the image's size when not given
};

inline constexpr std::uint16_t kIconType = 1;
inline constexpr std::uint16_t kCursorType = 2;

inline ByteBuffer makeIconFile(std::uint16_t type, const std::vector<IconEntryFields>& entries) {
    Bytes out;
    out.u16(0).u16(type).u16(static_cast<std::uint16_t>(entries.size()));
    auto offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
    for (const IconEntryFields& entry : entries) {
        out.u8(entry.width)
            .u8(entry.height)
            .u8(entry.colourCount)
            .u8(0)   // reserved
            .u16(1)  // planes, or the hot spot's x for a cursor
            .u16(entry.bitCount)
            .u32(entry.byteCount.value_or(static_cast<std::uint32_t>(entry.image.size())))
            .u32(offset);
        offset += static_cast<std::uint32_t>(entry.image.size());
    }
    for (const IconEntryFields& entry : entries) {
        out.raw(entry.image);
    }
    return out.data();
}

// A 16 × 16 image of 32 bits per pixel whose left half is transparent and right half opaque
// red, in an icon (kIconType) or cursor (kCursorType) file of one entry. The alpha bytes and
// the AND mask say the same, so either way of reading the mask agrees.
inline ByteBuffer halfTransparentIcon(std::uint16_t type) {
    constexpr int kSize = 16;
    std::vector<std::vector<std::uint8_t>> colourRows;
    std::vector<std::vector<std::uint8_t>> maskRows;
    for (int y = 0; y < kSize; ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < kSize; ++x) {
            const std::uint8_t opaque = x >= kSize / 2 ? 255 : 0;
            row.insert(row.end(), {0, 0, opaque, opaque});  // blue, green, red, alpha
        }
        colourRows.push_back(std::move(row));
        maskRows.push_back({0xFF, 0x00});  // 1 bits are transparent: the left 8 pixels
    }
    ByteBuffer image = makeIconImage({.dib = {.width = kSize, .height = kSize, .bitsPerPixel = 32},
                                      .colourRows = std::move(colourRows),
                                      .maskRows = std::move(maskRows)});
    return makeIconFile(type, {{.width = kSize, .height = kSize, .bitCount = 32, .image = std::move(image)}});
}

struct PcxFields {
    std::uint8_t manufacturer = 0x0A;
    std::uint8_t version = 5;
    std::uint8_t encoding = 1;
    std::uint8_t bitsPerPixel = 8;
    std::uint16_t xMin = 0;
    std::uint16_t yMin = 0;
    std::uint16_t xMax = 0;
    std::uint16_t yMax = 0;
    std::uint8_t planes = 1;
    std::uint16_t bytesPerLine = 2;
    std::vector<std::uint8_t> coded;              // run-length data from byte 128
    std::optional<std::vector<Rgb>> colourTable;  // written after 0x0C at the end when given
};

inline ByteBuffer makePcx(const PcxFields& fields) {
    Bytes out;
    out.u8(fields.manufacturer)
        .u8(fields.version)
        .u8(fields.encoding)
        .u8(fields.bitsPerPixel)
        .u16(fields.xMin)
        .u16(fields.yMin)
        .u16(fields.xMax)
        .u16(fields.yMax)
        .u16(72)
        .u16(72)
        .fill(48, 0x55)  // the 16-colour table, which neither kind uses
        .u8(0)           // reserved
        .u8(fields.planes)
        .u16(fields.bytesPerLine)
        .u16(1);  // palette interpretation
    out.fill(128 - out.size(), 0);
    out.raw(fields.coded);
    if (fields.colourTable) {
        out.u8(0x0C);
        for (std::size_t i = 0; i < 256; ++i) {
            const Rgb colour = i < fields.colourTable->size() ? (*fields.colourTable)[i] : Rgb{};
            out.u8(colour.red).u8(colour.green).u8(colour.blue);
        }
    }
    return out.data();
}

// Run-length data that writes each value as itself: a value with its two top bits set would
// read as a run count, so it goes as a run of one.
inline std::vector<std::uint8_t> pcxLiteralRuns(std::span<const std::uint8_t> values) {
    std::vector<std::uint8_t> coded;
    for (const std::uint8_t value : values) {
        if ((value & 0xC0) == 0xC0) {
            coded.push_back(0xC1);
        }
        coded.push_back(value);
    }
    return coded;
}

// A monochrome PCX of the given size whose bit (x, y) is bitAt(x, y), as the decoder's tests
// and the GUI's expect it: version 3 (the version monochrome files are recognised by), lines
// of an even number of bytes.
inline ByteBuffer makeMonochromePcx(std::uint16_t width, std::uint16_t height,
                                    const std::function<bool(int x, int y)>& bitAt) {
    const auto bytesPerLine = static_cast<std::uint16_t>((width + 15) / 16 * 2);
    std::vector<std::uint8_t> lines;
    for (int y = 0; y < height; ++y) {
        for (int byte = 0; byte < bytesPerLine; ++byte) {
            std::uint8_t value = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = byte * 8 + bit;
                if (x < width && bitAt(x, y)) {
                    value = static_cast<std::uint8_t>(value | (0x80 >> bit));
                }
            }
            lines.push_back(value);
        }
    }
    return makePcx({.version = 3,
                    .bitsPerPixel = 1,
                    .xMax = static_cast<std::uint16_t>(width - 1),
                    .yMax = static_cast<std::uint16_t>(height - 1),
                    .bytesPerLine = bytesPerLine,
                    .coded = pcxLiteralRuns(lines)});
}

// A PCX of 8 bits per pixel: indices top row first, lines padded to an even length with 0,
// and its 256-colour table.
inline ByteBuffer makeIndexedPcx(std::uint16_t width, std::uint16_t height, std::span<const std::uint8_t> indices,
                                 std::vector<Rgb> colours) {
    const auto bytesPerLine = static_cast<std::uint16_t>((width + 1) / 2 * 2);
    std::vector<std::uint8_t> lines;
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < bytesPerLine; ++x) {
            lines.push_back(x < width ? indices[y * width + x] : 0);
        }
    }
    return makePcx({.xMax = static_cast<std::uint16_t>(width - 1),
                    .yMax = static_cast<std::uint16_t>(height - 1),
                    .bytesPerLine = bytesPerLine,
                    .coded = pcxLiteralRuns(lines),
                    .colourTable = std::move(colours)});
}

}  // namespace tessvane::test
