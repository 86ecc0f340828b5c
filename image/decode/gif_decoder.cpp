// The still picture of a GIF87a or GIF89a stream: the first image, read past any
// extensions before it. The natural size is the logical screen; the image lies at the
// screen's top-left corner whatever its descriptor's left and top say, and is clipped to
// the screen, so the indexed image is the part of the first image that shows. The
// transparent index is not applied: its pixels keep their table colour.
//
// Refused: whatever readGifScreen refuses; a stream that ends before its first image
// (truncated); an extension label or block byte GIF89a does not define before the first
// image (badHeader), since nothing after it can be read; and a first image that does not
// decode (see decodeImageRecord). After the first image only the next block byte is looked at,
// to tell whether the stream ends there.
//
// A still picture can also be drawn row by row (GifRowReader), as the stored order allows for an
// image that is not interlaced: the same LZW decoder, fed the data sub-blocks where they lie in
// the stream, and one image row of memory instead of the image.

#include "image/decode/gif_decoder.h"

#include "image/decode/byte_reader.h"
#include "image/decode/gif_stream.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

namespace tessvane::decode {

DecodeResult<GifRows> openGifRows(ByteSpan bytes, GifPlacement placement) noexcept {
    try {
        auto screen = readGifScreen(bytes);
        if (!screen) {
            return screen.failure();
        }
        ByteReader reader(bytes);
        reader.seek(screen->firstBlock);
        GifControl control;  // read to stay in step with the blocks; the still picture uses none of it
        const auto block = readToNextImage(reader, control);
        if (!block) {
            return block.failure();
        }
        if (block.value() == GifBlock::endOfStream) {
            return DecodeFailure::truncated;
        }
        GifRows rows;
        rows.screen = std::move(screen).value();
        auto record = readImageHeader(reader);
        if (!record) {
            return record.failure();
        }
        rows.record = std::move(record).value();
        rows.bytes = bytes;
        rows.firstCodeBlock = reader.position();
        const auto codeBytes = skipImageData(reader);
        if (!codeBytes) {
            return codeBytes.failure();
        }
        rows.codeBytes = codeBytes.value();
        const auto area = measureImageRecord(rows.record, rows.codeBytes, rows.screen, placement);
        if (!area) {
            return area.failure();
        }
        rows.placement = placement;
        rows.area = area.value();
        rows.endsStream = endsStreamAt(bytes, reader.position());
        return rows;
    } catch (const std::bad_alloc&) {
        return DecodeFailure::tooLarge;
    }
}

DecodeResult<DecodedPicture> decodeGifRows(const GifRows& rows) {
    ByteReader reader(rows.bytes);
    reader.seek(rows.firstCodeBlock);
    ByteBuffer codes;
    joinImageData(reader, rows.codeBytes, codes);
    auto pixels = decodeImageRecord(rows.record, codes, rows.screen, rows.placement);
    if (!pixels) {
        return pixels.failure();
    }
    return DecodedPicture{
        .kind = PictureKind::gif,
        .width = rows.screen.width,
        .height = rows.screen.height,
        .pixels = std::move(pixels).value(),
    };
}

DecodeResult<DecodedPicture> decodeGif(ByteSpan bytes) {
    try {
        const auto rows = openGifRows(bytes, GifPlacement::topLeft);
        if (!rows) {
            return rows.failure();
        }
        return decodeGifRows(rows.value());
    } catch (const std::bad_alloc&) {
        return DecodeFailure::tooLarge;
    }
}

GifRowReader::GifRowReader(const GifRows& rows)
    : m_rows(rows),
      m_blocks(rows.bytes),
      m_lzw({}, rows.record.minimumCodeSize, LzwDecoder::CodeSupply::inPieces),
      m_row(rows.record.width) {
    m_blocks.seek(rows.firstCodeBlock);
}

bool GifRowReader::decodeNextRow() noexcept {
    if (m_failed) {
        return false;
    }
    std::size_t filled = 0;
    // Each turn fills the row, takes the next sub-block, or ends the codes: the sub-blocks run
    // out with the data.
    while (filled < m_row.size()) {
        const auto read = m_lzw.read(std::span(m_row).subspan(filled));
        if (!read) {
            m_failed = true;
            return false;
        }
        filled += read.value();
        if (filled == m_row.size() || !m_lzw.needsCodes()) {
            break;
        }
        const std::uint8_t size = m_blocks.u8();
        const ByteSpan block = m_blocks.bytes(size);
        if (!m_blocks.ok() || size == 0) {
            m_lzw.finish();  // the block terminator (or, never for opened rows, the end of the data)
        } else {
            m_lzw.continueWith(block);
        }
    }
    // Where the code stream has ended, the rest of the row and every later row stay index 0.
    std::fill(m_row.begin() + static_cast<std::ptrdiff_t>(filled), m_row.end(), std::uint8_t{0});
    ++m_nextRow;
    return true;
}

const std::uint8_t* GifRowReader::indices(std::size_t y) noexcept {
    if (y + 1 < m_nextRow) {
        m_blocks = ByteReader(m_rows.bytes);
        m_blocks.seek(m_rows.firstCodeBlock);
        m_lzw = LzwDecoder({}, m_rows.record.minimumCodeSize, LzwDecoder::CodeSupply::inPieces);
        m_nextRow = 0;
        m_failed = false;
    }
    // Each turn decodes one row, up to the one asked for.
    while (m_nextRow <= y) {
        if (!decodeNextRow()) {
            std::fill(m_row.begin(), m_row.end(), std::uint8_t{0});
            break;
        }
    }
    return m_row.data();
}

bool GifRowReader::toRgb(std::size_t y, std::span<std::uint8_t> rgb) noexcept {
    const std::uint8_t* row = indices(y);
    if (m_failed) {
        std::fill(rgb.begin(), rgb.end(), std::uint8_t{0});
        return false;
    }
    const ColourTable& colours = imageColours(m_rows.record, m_rows.screen);
    const auto width = static_cast<std::size_t>(m_rows.area.width);
    for (std::size_t x = 0; x < width; ++x) {
        const Rgb& colour = colours[row[x]];
        rgb[3 * x] = colour.red;
        rgb[3 * x + 1] = colour.green;
        rgb[3 * x + 2] = colour.blue;
    }
    return true;
}

bool GifRowReader::decodesThrough() noexcept {
    // Bounded by the rows that show, each one read of the codes.
    while (m_nextRow < static_cast<std::size_t>(m_rows.area.height)) {
        if (!decodeNextRow()) {
            return false;
        }
    }
    return true;
}

}  // namespace tessvane::decode
