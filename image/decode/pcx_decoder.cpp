// PCX files, versions 0 to 5, run-length coded: 8 bits per pixel in one plane (pcx8, with the
// 256-colour table at the end of the file), 8 bits per pixel in three planes (24-bit colour,
// pcx24, held as red, green, blue pixels) or four (the fourth not shown), and 1 bit per pixel
// in one plane (pcx1). A pcx24 file starts as a pcx8 file does; only the planes tell them apart.
// Refused: other encodings, other depths, 8 bits in two or more than four planes, and 1 bit
// in more than one plane (the 16-colour planar files).
// Choices:
// - A run that would cross the end of a row is clipped to the row; the rest of it is dropped,
//   as every row is coded on its own.
// - Decoding stops where the data ends; rows not reached stay 0.
// - The pcx8 colour table is looked for only in the last 769 bytes of the file (the byte 12
//   and 256 red, green, blue triples), since that is where encoders put it, after the image
//   data however long that is. Without it the colours are all black.
// - A pcx1 picture keeps the first width bits of each decoded row in rows of an even number
//   of bytes; the bits past the width are 0. The header's 16-colour table is not used.
// - A bytes-per-line field too small to hold the width is a bad header.
// - A 24-bit row holds bytes-per-line red values, then as many green, then blue, coded as one
//   run-length row, so a run may go on from one plane into the next. A fourth plane (written
//   by some programs for alpha) is decoded with the row and not shown.
// - A file whose data could not reach its last row even at the longest runs is cut short:
//   none, before its pixels take any memory (kPcxMostValuesPerCodedByte).

#include "image/decode/pcx_decoder.h"

#include "base/checked_math.h"
#include "image/decode/byte_reader.h"
#include "image/decode/limits.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace tessvane::decode {

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::uint8_t kManufacturer = 0x0A;
constexpr std::uint8_t kLastVersion = 5;
constexpr std::uint8_t kRunLengthEncoding = 1;
// A coded byte above 192 (its top two bits set) is a run whose length is its low six bits.
constexpr std::uint8_t kRunMarker = 192;
constexpr std::uint8_t kColourTableMarker = 0x0C;
constexpr std::size_t kColourTableSize = 1 + 256 * 3;

struct PcxHeader {
    std::uint8_t manufacturer = 0;
    std::uint8_t version = 0;
    std::uint8_t encoding = 0;
    std::uint8_t bitsPerPixel = 0;
    std::uint16_t xMin = 0;
    std::uint16_t yMin = 0;
    std::uint16_t xMax = 0;
    std::uint16_t yMax = 0;
    std::uint8_t planes = 0;
    std::uint16_t bytesPerLine = 0;
};

struct PcxLayout {
    PictureKind kind = PictureKind::pcx8;
    std::size_t width = 0;
    std::size_t height = 0;
    std::size_t bytesPerLine = 0;
    std::size_t planes = 1;
};

// 8 bits per pixel in three planes (red, green, blue) or four (a fourth channel, not shown).
constexpr std::size_t kLeastColourPlanes = 3;
constexpr std::size_t kMostColourPlanes = 4;
constexpr std::size_t kRgbBytesPerPixel = 3;

[[nodiscard]] bool isColourPlanes(const PcxHeader& header) noexcept {
    return header.bitsPerPixel == 8 && header.planes >= kLeastColourPlanes && header.planes <= kMostColourPlanes;
}

PcxHeader readPcxHeader(ByteReader& reader) noexcept {
    PcxHeader header;
    header.manufacturer = reader.u8();
    header.version = reader.u8();
    header.encoding = reader.u8();
    header.bitsPerPixel = reader.u8();
    header.xMin = reader.u16le();
    header.yMin = reader.u16le();
    header.xMax = reader.u16le();
    header.yMax = reader.u16le();
    reader.skip(4);   // horizontal and vertical resolution
    reader.skip(48);  // the 16-colour table
    reader.skip(1);   // reserved
    header.planes = reader.u8();
    header.bytesPerLine = reader.u16le();
    reader.skip(kHeaderSize - reader.position());
    return header;
}

DecodeResult<PcxLayout> checkPcxHeader(const PcxHeader& header) noexcept {
    if (header.manufacturer != kManufacturer || header.version > kLastVersion) {
        return DecodeFailure::badHeader;
    }
    if (header.encoding != kRunLengthEncoding) {
        return DecodeFailure::unsupported;
    }
    if (header.xMax < header.xMin || header.yMax < header.yMin) {
        return DecodeFailure::badHeader;
    }
    PcxLayout layout;
    if (header.bitsPerPixel == 8 && header.planes == 1) {
        layout.kind = PictureKind::pcx8;
    } else if (isColourPlanes(header)) {
        layout.kind = PictureKind::pcx24;
        layout.planes = header.planes;
    } else if (header.bitsPerPixel == 1 && header.planes == 1) {
        layout.kind = PictureKind::pcx1;
    } else {
        return DecodeFailure::unsupported;
    }
    layout.width = std::size_t{header.xMax} - header.xMin + 1;
    layout.height = std::size_t{header.yMax} - header.yMin + 1;
    layout.bytesPerLine = header.bytesPerLine;
    const std::size_t neededPerLine = layout.kind == PictureKind::pcx1 ? (layout.width + 7) / 8 : layout.width;
    if (layout.bytesPerLine < neededPerLine) {
        return DecodeFailure::badHeader;
    }
    // The picture itself, and one decoded row of bytes-per-line values in each plane.
    const std::size_t bytesPerPixel = layout.planes == 1 ? 1 : kRgbBytesPerPixel;
    if (!fitsLimits(layout.width, layout.height, bytesPerPixel) || !fitsLimits(layout.bytesPerLine, layout.planes, 1)) {
        return DecodeFailure::tooLarge;
    }
    return layout;
}

// Reads the run-length data one row at a time.
class RunLengthRows {
public:
    explicit RunLengthRows(ByteSpan coded) noexcept : m_in(coded.data()), m_end(coded.data() + coded.size()) {}

    [[nodiscard]] bool atEnd() const noexcept { return m_in == m_end; }
    [[nodiscard]] const std::uint8_t* position() const noexcept { return m_in; }

    // Decodes the next row into row, which is first cleared so that a row the data does not
    // finish stays 0 past where the data ends.
    void decodeRow(std::span<std::uint8_t> row) noexcept {
        std::fill(row.begin(), row.end(), std::uint8_t{0});
        std::uint8_t* out = row.data();
        std::uint8_t* const rowEnd = out + row.size();
        while (out != rowEnd && m_in != m_end) {
            const std::uint8_t code = *m_in++;
            if (code <= kRunMarker) {
                *out++ = code;
                continue;
            }
            if (m_in == m_end) {
                return;
            }
            const std::uint8_t value = *m_in++;
            const std::size_t length = std::min(std::size_t{code} - kRunMarker, static_cast<std::size_t>(rowEnd - out));
            out = std::fill_n(out, length, value);
        }
    }

private:
    const std::uint8_t* m_in;
    const std::uint8_t* const m_end;
};

ColourTable readTrailingColourTable(ByteSpan bytes) noexcept {
    ColourTable colours{};
    if (bytes.size() < kHeaderSize + kColourTableSize) {
        return colours;
    }
    ByteReader reader(bytes.subspan(bytes.size() - kColourTableSize));
    if (reader.u8() != kColourTableMarker) {
        return colours;
    }
    for (Rgb& colour : colours) {
        colour.red = reader.u8();
        colour.green = reader.u8();
        colour.blue = reader.u8();
    }
    return colours;
}

// Each decoded row holds bytes-per-line values; the picture shows the first width of them.
IndexedPixels decodeIndexedPixels(ByteSpan bytes, const PcxLayout& layout) {
    IndexedPixels pixels;
    pixels.width = static_cast<std::int32_t>(layout.width);
    pixels.height = static_cast<std::int32_t>(layout.height);
    pixels.indices.resize(layout.width * layout.height);
    std::vector<std::uint8_t> line(layout.bytesPerLine);
    RunLengthRows rows(bytes.subspan(kHeaderSize));
    for (std::size_t row = 0; row < layout.height && !rows.atEnd(); ++row) {
        rows.decodeRow(line);
        std::copy_n(line.begin(), layout.width,
                    pixels.indices.begin() + static_cast<std::ptrdiff_t>(row * layout.width));
    }
    pixels.colours = readTrailingColourTable(bytes);
    return pixels;
}

// Each decoded row holds bytes-per-line values of each plane in turn; the picture shows the
// first width values of the red, green and blue planes.
RgbPixels decodeRgbPlanePixels(ByteSpan bytes, const PcxLayout& layout) {
    const ByteSpan coded = bytes.subspan(kHeaderSize);
    const std::uint64_t lineBytes = std::uint64_t{layout.bytesPerLine} * layout.planes;
    RgbPixels pixels;
    pixels.rgb.resize(layout.width * layout.height * kRgbBytesPerPixel);
    std::vector<std::uint8_t> line(static_cast<std::size_t>(lineBytes));
    RunLengthRows rows(coded);
    for (std::size_t row = 0; row < layout.height && !rows.atEnd(); ++row) {
        rows.decodeRow(line);
        std::uint8_t* out = pixels.rgb.data() + row * layout.width * kRgbBytesPerPixel;
        for (std::size_t x = 0; x < layout.width; ++x, out += kRgbBytesPerPixel) {
            out[0] = line[x];
            out[1] = line[layout.bytesPerLine + x];
            out[2] = line[2 * layout.bytesPerLine + x];
        }
    }
    return pixels;
}

// Each decoded row holds bytes-per-line bytes; the picture keeps the first width bits of
// them, in rows padded to an even number of bytes.
BitPixels decodeBitPixels(ByteSpan bytes, const PcxLayout& layout) {
    const std::size_t bytesPerRow = (layout.width + 15) / 16 * 2;
    const std::size_t usedBytes = (layout.width + 7) / 8;
    const auto spareBits = static_cast<unsigned>(usedBytes * 8 - layout.width);
    const auto lastByteMask = static_cast<std::uint8_t>(0xFFU << spareBits);
    BitPixels pixels;
    pixels.bytesPerRow = static_cast<std::int32_t>(bytesPerRow);
    pixels.bits.resize(bytesPerRow * layout.height);
    std::vector<std::uint8_t> line(layout.bytesPerLine);
    RunLengthRows rows(bytes.subspan(kHeaderSize));
    for (std::size_t row = 0; row < layout.height && !rows.atEnd(); ++row) {
        rows.decodeRow(line);
        const auto target = pixels.bits.begin() + static_cast<std::ptrdiff_t>(row * bytesPerRow);
        std::copy_n(line.begin(), usedBytes, target);
        *(target + static_cast<std::ptrdiff_t>(usedBytes - 1)) &= lastByteMask;
    }
    return pixels;
}

// Whether the run-length data after the header (the colour table counted, as it cannot be told
// apart before decoding) could reach the first value of the last row even if every byte stood
// for the most values it can.
[[nodiscard]] bool dataCanReachLastRow(ByteSpan bytes, const PcxLayout& layout) noexcept {
    const std::uint64_t coded = bytes.size() - kHeaderSize;
    const std::uint64_t lineBytes = std::uint64_t{layout.bytesPerLine} * layout.planes;
    // Within the limits checked, neither product can overflow.
    return coded * kPcxMostValuesPerCodedByte >= lineBytes * (layout.height - 1) + 1;
}

// The header read and checked, and the data long enough to reach the last row.
DecodeResult<PcxLayout> checkedLayout(ByteSpan bytes) noexcept {
    // The header alone, with no pixel data after it, is not a picture.
    if (bytes.size() <= kHeaderSize) {
        return DecodeFailure::truncated;
    }
    ByteReader reader(bytes);
    const PcxHeader header = readPcxHeader(reader);
    if (!reader.ok()) {
        return DecodeFailure::truncated;
    }
    DecodeResult<PcxLayout> checked = checkPcxHeader(header);
    if (checked && !dataCanReachLastRow(bytes, checked.value())) {
        return DecodeFailure::truncated;
    }
    return checked;
}

}  // namespace

DecodeResult<DecodedPicture> decodePcx(ByteSpan bytes) {
    const DecodeResult<PcxLayout> checked = checkedLayout(bytes);
    if (!checked) {
        return checked.failure();
    }
    const PcxLayout& layout = checked.value();

    DecodedPicture picture;
    picture.kind = layout.kind;
    picture.width = static_cast<std::int32_t>(layout.width);
    picture.height = static_cast<std::int32_t>(layout.height);
    if (layout.kind == PictureKind::pcx24) {
        picture.pixels = decodeRgbPlanePixels(bytes, layout);
    } else if (layout.kind == PictureKind::pcx8) {
        picture.pixels = decodeIndexedPixels(bytes, layout);
    } else {
        picture.pixels = decodeBitPixels(bytes, layout);
    }
    return picture;
}

DecodeResult<PcxRows> openPcxRows(ByteSpan bytes) noexcept {
    const DecodeResult<PcxLayout> checked = checkedLayout(bytes);
    if (!checked) {
        return checked.failure();
    }
    const PcxLayout& layout = checked.value();
    PcxRows rows{.kind = layout.kind,
                 .width = layout.width,
                 .height = layout.height,
                 .bytesPerLine = layout.bytesPerLine,
                 .planes = layout.planes,
                 .bytes = bytes};
    if (layout.kind == PictureKind::pcx8) {
        rows.colours = readTrailingColourTable(bytes);
    }
    return rows;
}

PcxRowReader::PcxRowReader(const PcxRows& rows) : m_rows(rows), m_line(rows.bytesPerLine * rows.planes) {}

void PcxRowReader::toRgb(std::size_t y, std::uint32_t zeroBitColour, std::uint32_t oneBitColour,
                         std::span<std::uint8_t> rgb) noexcept {
    if (y < m_nextRow) {
        m_coded = 0;
        m_nextRow = 0;
    }
    const ByteSpan coded = m_rows.bytes.subspan(kHeaderSize);
    while (m_nextRow <= y) {
        // Past the end of the data every row decodes to zeros, as rows the full decode never
        // reaches stay.
        RunLengthRows runs(coded.subspan(m_coded));
        runs.decodeRow(m_line);
        m_coded = static_cast<std::size_t>(runs.position() - coded.data());
        ++m_nextRow;
    }
    const std::size_t width = m_rows.width;
    std::uint8_t* out = rgb.data();
    if (m_rows.kind == PictureKind::pcx1) {
        for (std::size_t x = 0; x < width; ++x, out += 3) {
            const bool one = ((unsigned{m_line[x / 8]} >> (7 - x % 8)) & 1U) != 0;
            const std::uint32_t colour = one ? oneBitColour : zeroBitColour;
            out[0] = static_cast<std::uint8_t>(colour >> 16);
            out[1] = static_cast<std::uint8_t>(colour >> 8);
            out[2] = static_cast<std::uint8_t>(colour);
        }
    } else if (m_rows.kind == PictureKind::pcx8) {
        for (std::size_t x = 0; x < width; ++x, out += 3) {
            const Rgb& colour = m_rows.colours[m_line[x]];
            out[0] = colour.red;
            out[1] = colour.green;
            out[2] = colour.blue;
        }
    } else {
        const std::size_t plane = m_rows.bytesPerLine;
        for (std::size_t x = 0; x < width; ++x, out += 3) {
            out[0] = m_line[x];
            out[1] = m_line[plane + x];
            out[2] = m_line[2 * plane + x];
        }
    }
}

}  // namespace tessvane::decode
