#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <concepts>

// The pixel readers of the resampler, one for each way a decoded picture holds its pixels.
// Each gives a row's start and one pixel's channels: red, green, blue, and for pixels with an
// alpha the alpha last, the colour premultiplied by it.

namespace tessvane::render {

inline void splitOpaque(std::uint32_t colour, std::uint32_t* channels) noexcept {
    channels[0] = (colour >> 16) & 0xFF;
    channels[1] = (colour >> 8) & 0xFF;
    channels[2] = colour & 0xFF;
}

// 24-bit pixels: red, green, blue bytes, every row in memory.
struct RgbSource {
    static constexpr std::size_t kChannels = 3;
    static constexpr std::size_t kMostRowsAtOnce = SIZE_MAX;
    const std::uint8_t* data;
    std::size_t rowBytes;
    [[nodiscard]] const std::uint8_t* row(std::size_t y) const noexcept { return data + y * rowBytes; }
    // The rows from y on, count of them, as a source of their own.
    [[nodiscard]] RgbSource rows(std::size_t y, std::size_t) const noexcept { return {row(y), rowBytes}; }
    static void pixel(const std::uint8_t* row, std::size_t x, std::uint32_t* channels) noexcept {
        const std::uint8_t* p = row + 3 * x;
        channels[0] = p[0];
        channels[1] = p[1];
        channels[2] = p[2];
    }
};

// A source of 24-bit rows that gives several consecutive rows at once, kMostRowsAtOnce at most,
// as an RgbSource of their own: rows that a photo's shrink adds up byte by byte (PhotoRowSums).
// RgbSource gives any number; a source that decodes its rows as they are read gives a few.
template <typename Source>
concept PhotoRows = requires(const Source& source, std::size_t y) {
    { Source::kMostRowsAtOnce } -> std::convertible_to<std::size_t>;
    { source.rows(y, y) } -> std::same_as<RgbSource>;
};

// 8-bit indices into a full table of 0xFFRRGGBB colours.
struct IndexedSource {
    static constexpr std::size_t kChannels = 3;
    const std::uint8_t* data;
    std::size_t rowBytes;
    const std::array<std::uint32_t, 256>* colours;
    [[nodiscard]] const std::uint8_t* row(std::size_t y) const noexcept { return data + y * rowBytes; }
    void pixel(const std::uint8_t* row, std::size_t x, std::uint32_t* channels) const noexcept {
        splitOpaque((*colours)[row[x]], channels);
    }
};

// 1 bit per pixel, the most significant bit leftmost; each bit picks one of two colours.
struct BitSource {
    static constexpr std::size_t kChannels = 3;
    const std::uint8_t* data;
    std::size_t rowBytes;
    std::array<std::uint32_t, 2> colours;
    [[nodiscard]] const std::uint8_t* row(std::size_t y) const noexcept { return data + y * rowBytes; }
    void pixel(const std::uint8_t* row, std::size_t x, std::uint32_t* channels) const noexcept {
        const unsigned bit = (static_cast<unsigned>(row[x / 8]) >> (7U - x % 8)) & 1U;
        splitOpaque(colours[bit], channels);
    }
};

// 0xAARRGGBB, not premultiplied (an icon's pixels) or opaque (a composed frame).
template <bool kAlpha>
struct ArgbSource {
    static constexpr std::size_t kChannels = kAlpha ? 4 : 3;
    const std::uint32_t* data;
    std::size_t rowPixels;
    [[nodiscard]] const std::uint8_t* row(std::size_t y) const noexcept {
        return reinterpret_cast<const std::uint8_t*>(data + y * rowPixels);
    }
    static void pixel(const std::uint8_t* row, std::size_t x, std::uint32_t* channels) noexcept {
        const std::uint32_t colour = reinterpret_cast<const std::uint32_t*>(row)[x];
        splitOpaque(colour, channels);
        if constexpr (kAlpha) {
            // Premultiplied, rounded, so a mean over transparent and opaque pixels weighs each
            // colour by how much of it shows.
            const std::uint32_t alpha = colour >> 24;
            for (std::size_t c = 0; c < 3; ++c) {
                const std::uint32_t product = channels[c] * alpha;
                channels[c] = (product + (product >> 8) + 0x80) >> 8;
            }
            channels[3] = alpha;
        }
    }
};

}  // namespace tessvane::render
