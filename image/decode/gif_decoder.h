#pragma once

#include "base/byte_buffer.h"
#include "image/decode/byte_reader.h"
#include "image/decode/decode_failure.h"
#include "image/decode/decoded_picture.h"
#include "image/decode/gif_stream.h"
#include "image/decode/lzw_decoder.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessvane::decode {

// The still picture of a GIF stream: its first image at the top-left corner of the logical
// screen, which is the natural size; transparency not applied.
[[nodiscard]] DecodeResult<DecodedPicture> decodeGif(ByteSpan bytes);

// A GIF stream's first image, read up to its pixels with every check a decode makes before
// them: what a still picture is drawn from row by row, without a decoded copy of it.
struct GifRows {
    GifScreen screen;
    GifImageRecord record;
    GifPlacement placement = GifPlacement::topLeft;  // where the area was measured from
    GifImageArea area;               // the part of the image that shows, drawn at the screen's top-left corner
    ByteSpan bytes;                  // the whole stream, which must outlive the rows
    std::size_t firstCodeBlock = 0;  // where the image's data sub-blocks start
    std::uint64_t codeBytes = 0;     // how many bytes of LZW codes they hold
    bool endsStream = false;         // whether the stream ends after the image (a still GIF)
};

// Reads the screen and the blocks up to the first image, its descriptor and its codes, and
// measures the part that shows with the image placed as asked; refuses what decodeGif refuses
// before decoding. The rows keep a view of the bytes. Never throws.
[[nodiscard]] DecodeResult<GifRows> openGifRows(ByteSpan bytes, GifPlacement placement) noexcept;

// The image's indices decoded whole, as a still picture of the screen's size: what decodeGif
// gives, for the placement the rows were opened with.
[[nodiscard]] DecodeResult<DecodedPicture> decodeGifRows(const GifRows& rows);

// Decodes the rows of an image that is not interlaced in the order they are stored, its codes
// read from the sub-blocks where they lie, one image row of memory at a time, each turned into red, green and blue
// through the image's colour table: exactly the rows decodeGifRows gives, clipped to the part that shows, with the rows
// and indices the code stream does not reach as index 0. An interlaced image stores its rows out
// of order and cannot be read so.
class GifRowReader {
public:
    // Takes room for one image row; throws std::bad_alloc when there is none. The rows must
    // outlive the reader.
    explicit GifRowReader(const GifRows& rows);

    // Row y of the part that shows, top row first: the image row's indices, of which the first
    // area.width show. Rows are decoded forward from the last one asked for; an earlier row
    // starts again from the first. Where the codes up to it are corrupt, as a whole decode would
    // find, the row is all index 0 and failed() turns true. The row stays valid until the next
    // call.
    [[nodiscard]] const std::uint8_t* indices(std::size_t y) noexcept;

    // The same row as area.width × 3 bytes of red, green and blue through the image's colour
    // table; false, with the row black, where the codes up to it are corrupt.
    [[nodiscard]] bool toRgb(std::size_t y, std::span<std::uint8_t> rgb) noexcept;

    // Decodes every row that shows from the next one on, keeping none: whether a whole decode
    // would succeed, once every earlier row has been read through here.
    [[nodiscard]] bool decodesThrough() noexcept;

    // Whether the codes of a row read so far turned out corrupt.
    [[nodiscard]] bool failed() const noexcept { return m_failed; }

private:
    [[nodiscard]] bool decodeNextRow() noexcept;

    const GifRows& m_rows;
    ByteReader m_blocks;  // at the next data sub-block
    LzwDecoder m_lzw;
    std::vector<std::uint8_t> m_row;  // the last image row decoded, all its columns
    std::size_t m_nextRow = 0;
    bool m_failed = false;
};

}  // namespace tessvane::decode
