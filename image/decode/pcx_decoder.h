#pragma once

#include "base/byte_buffer.h"
#include "image/decode/decode_failure.h"
#include "image/decode/decoded_picture.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessvane::decode {

// Decodes pcx8, pcx24 and pcx1 files; the header says which.
[[nodiscard]] DecodeResult<DecodedPicture> decodePcx(ByteSpan bytes);

// A PCX file whose header has passed every check of a decode, to be decoded row by row: what a
// picture is drawn from without a decoded copy of it.
struct PcxRows {
    PictureKind kind = PictureKind::pcx8;
    std::size_t width = 0;
    std::size_t height = 0;
    std::size_t bytesPerLine = 0;
    std::size_t planes = 1;
    ByteSpan bytes;         // the whole file, which must outlive the rows
    ColourTable colours{};  // a pcx8 file's table
};

[[nodiscard]] DecodeResult<PcxRows> openPcxRows(ByteSpan bytes) noexcept;

// Decodes a PCX file's rows in order, one line of memory at a time, each into red, green and
// blue as the full decode gives them (a pcx1 row's bits in the two colours given, 0xRRGGBB).
// Rows the data does not reach come out as index 0, black or 0 bits, as in the full decode.
class PcxRowReader {
public:
    // Takes room for one decoded line; throws std::bad_alloc when there is none.
    explicit PcxRowReader(const PcxRows& rows);

    // Row y, top row first, as width × 3 bytes. Rows are decoded forward from the last one
    // asked for; an earlier row starts again from the first.
    void toRgb(std::size_t y, std::uint32_t zeroBitColour, std::uint32_t oneBitColour,
               std::span<std::uint8_t> rgb) noexcept;

private:
    const PcxRows& m_rows;
    std::vector<std::uint8_t> m_line;
    std::size_t m_coded = 0;  // where the run-length data of the next row starts
    std::size_t m_nextRow = 0;
};

}  // namespace tessvane::decode
