#pragma once

// The row sources a sized picture draws from: rows turned from a BMP file or decoded from a PCX
// file one at a time, a JPEG's output rows read in bands as libjpeg makes them, and a still
// GIF's rows of indices. Each keeps memory that follows the width, never the height.

#include "image/decode/bmp_decoder.h"
#include "image/decode/decoded_picture.h"
#include "image/decode/gif_decoder.h"
#include "image/decode/jpeg_session.h"
#include "image/decode/pcx_decoder.h"
#include "image/render/pixel_sources.h"
#include "image/render/resample_picture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace tessvane::render {

// A picture's rows turned into red, green and blue one at a time, as the resampler reaches them,
// by turn(y, rgb); the row last turned is kept, since a row shared by two target rows is asked
// for twice.
template <typename Turn>
class TurnedRows {
public:
    static constexpr std::size_t kChannels = 3;

    TurnedRows(std::size_t width, Turn turn) : m_turn(std::move(turn)), m_rgb(width * 3) {}

    [[nodiscard]] const std::uint8_t* row(std::size_t y) const noexcept {
        if (!m_converted || m_y != y) {
            m_turn(y, std::span<std::uint8_t>(m_rgb));
            m_y = y;
            m_converted = true;
        }
        return m_rgb.data();
    }
    static void pixel(const std::uint8_t* row, std::size_t x, std::uint32_t* channels) noexcept {
        RgbSource::pixel(row, x, channels);
    }

private:
    mutable Turn m_turn;
    mutable std::vector<std::uint8_t> m_rgb;
    mutable std::size_t m_y = 0;
    mutable bool m_converted = false;
};

// A BMP's rows, each turned straight from the file.
[[nodiscard]] inline auto bmpRowSource(const decode::BmpRows& rows) {
    return TurnedRows(rows.width, [&rows](std::size_t y, std::span<std::uint8_t> rgb) { rows.toRgb(y, rgb); });
}

// A PCX file's rows, decoded one at a time in order.
[[nodiscard]] inline auto pcxRowSource(const decode::PcxRows& rows, const ResampleSettings& settings) {
    return TurnedRows(rows.width, [reader = decode::PcxRowReader(rows), &settings](
                                      std::size_t y, std::span<std::uint8_t> rgb) mutable {
        reader.toRgb(y, settings.zeroBitColour, settings.oneBitColour, rgb);
    });
}

// A JPEG's output rows, read from libjpeg in order into a band of a few rows as the resampler
// reaches them: the memory follows the width, never the height. Rows are asked for in order
// (several at once where a photo's rows are added up byte by byte); a row behind the band cannot
// be had again. Where libjpeg gives up, every row from there on is black and failed() turns true.
class JpegRowBand {
public:
    static constexpr std::size_t kChannels = 3;
    // Twice the rows one pass of PhotoRowSums adds up at once.
    static constexpr std::size_t kMostRowsAtOnce = 16;

    // Throws std::bad_alloc when there is no room for the band.
    explicit JpegRowBand(decode::JpegRowStream& stream)
        : m_stream(stream), m_rowBytes(std::size_t{stream.rowWidth()} * 3), m_band(kMostRowsAtOnce * m_rowBytes) {}

    [[nodiscard]] const std::uint8_t* row(std::size_t y) const noexcept { return rows(y, 1).data; }
    [[nodiscard]] RgbSource rows(std::size_t y, std::size_t count) const noexcept {
        if (!m_failed && (y < m_first || !hold(y, count))) {
            m_failed = true;
            std::fill(m_band.begin(), m_band.end(), std::uint8_t{0});
        }
        const std::size_t offset = m_failed ? 0 : (y - m_first) * m_rowBytes;
        return {.data = m_band.data() + offset, .rowBytes = m_rowBytes};
    }
    static void pixel(const std::uint8_t* row, std::size_t x, std::uint32_t* channels) noexcept {
        RgbSource::pixel(row, x, channels);
    }

    // Reads the rows after the band to the end of the output: whether every row decoded.
    [[nodiscard]] bool readsThrough() noexcept;

private:
    // Makes rows [y, y + count) the band's, keeping those it holds and reading on.
    [[nodiscard]] bool hold(std::size_t y, std::size_t count) const noexcept;

    decode::JpegRowStream& m_stream;
    std::size_t m_rowBytes;
    mutable std::vector<std::uint8_t> m_band;
    mutable std::size_t m_first = 0;  // the output row the band starts with
    mutable std::size_t m_held = 0;   // how many rows from m_first it holds
    mutable bool m_failed = false;
};

// A still GIF's rows of indices, decoded one at a time in order by the reader and drawn through
// the image's colour table, as the indices of a GIF decoded whole are: the same sums, the same
// pixels.
class GifIndexRows {
public:
    static constexpr std::size_t kChannels = 3;

    GifIndexRows(decode::GifRowReader& reader, const decode::ColourTable& colours) : m_reader(reader) {
        std::transform(colours.begin(), colours.end(), m_colours.begin(), [](const decode::Rgb& colour) {
            return 0xFF000000U | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
        });
    }

    [[nodiscard]] const std::uint8_t* row(std::size_t y) const noexcept { return m_reader.indices(y); }
    void pixel(const std::uint8_t* row, std::size_t x, std::uint32_t* channels) const noexcept {
        splitOpaque(m_colours[row[x]], channels);
    }

private:
    decode::GifRowReader& m_reader;
    std::array<std::uint32_t, 256> m_colours{};
};

}  // namespace tessvane::render
