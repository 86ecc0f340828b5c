#include "picture/decode/resample_picture.h"

#include "picture/decode/limits.h"

#include <algorithm>
#include <array>
#include <new>
#include <type_traits>
#include <variant>
#include <vector>

// The resampling is separable: each target pixel is a weighted sum over a block of source
// pixels, the weights of a column times those of a row. All weights are whole numbers, so
// the mean of an area is exact and rounded once, at the end. Source rows are read in order,
// each at most once for a shrink (the row a boundary falls in is kept for the next target
// row), so a large photo is streamed through once.

namespace tessvane::decode {
namespace {

// Which source pixels make one target pixel along one side, and with what weights: the first
// and the last pixel may be partly covered, those between weigh middleWeight each. The sum of
// the weights of every target pixel is the side's divisor.
struct Span {
    std::size_t first = 0;
    std::size_t last = 0;
    std::uint64_t firstWeight = 0;
    std::uint64_t middleWeight = 0;
    std::uint64_t lastWeight = 0;  // unused when first == last
};

struct SidePlan {
    std::vector<Span> spans;  // one for each target pixel from `from` on
    std::uint64_t divisor = 1;
};

// Target pixels [from, to) of a side of `source` pixels stretched to `target`.
[[nodiscard]] SidePlan planSide(std::uint64_t source, std::uint64_t target, std::uint64_t from, std::uint64_t to,
                                ResampleQuality quality) {
    SidePlan plan;
    plan.spans.resize(static_cast<std::size_t>(to - from));
    if (source == target) {
        for (std::uint64_t t = from; t < to; ++t) {
            plan.spans[static_cast<std::size_t>(t - from)] = {.first = t, .last = t, .firstWeight = 1};
        }
        return plan;
    }
    if (quality == ResampleQuality::dropPixels) {
        // The source pixel under the target pixel's centre, (t + 1/2) × source / target.
        for (std::uint64_t t = from; t < to; ++t) {
            const std::uint64_t x = std::min((2 * t + 1) * source / (2 * target), source - 1);
            plan.spans[static_cast<std::size_t>(t - from)] = {.first = x, .last = x, .firstWeight = 1};
        }
        return plan;
    }
    if (target < source) {
        // Measured in 1 / (source × target) of the side, target pixel t covers [t × source,
        // (t + 1) × source) and source pixel x covers [x × target, (x + 1) × target), so every
        // overlap is a whole number and a whole source pixel weighs `target`.
        plan.divisor = source;
        for (std::uint64_t t = from; t < to; ++t) {
            const std::uint64_t begin = t * source;
            const std::uint64_t end = begin + source;
            Span& span = plan.spans[static_cast<std::size_t>(t - from)];
            span.first = begin / target;
            span.last = (end - 1) / target;
            span.middleWeight = target;
            if (span.first == span.last) {
                span.firstWeight = source;
            } else {
                span.firstWeight = (span.first + 1) * target - begin;
                span.lastWeight = end - span.last * target;
            }
        }
        return plan;
    }
    // Growing: the target pixel's centre lies at (2t + 1) × source / (2 target) − 1/2 source
    // pixels, between two source centres; in units of 1 / (2 target) that is a whole number.
    // Beyond the outermost centres the edge pixel holds.
    plan.divisor = 2 * target;
    for (std::uint64_t t = from; t < to; ++t) {
        Span& span = plan.spans[static_cast<std::size_t>(t - from)];
        const std::uint64_t centre = (2 * t + 1) * source;
        if (centre <= target) {
            span = {.first = 0, .last = 0, .firstWeight = plan.divisor};
            continue;
        }
        const std::uint64_t position = centre - target;
        const std::uint64_t x = position / plan.divisor;
        const std::uint64_t fraction = position % plan.divisor;
        if (x + 1 >= source || fraction == 0) {
            span = {.first = std::min(x, source - 1), .last = std::min(x, source - 1), .firstWeight = plan.divisor};
        } else {
            span = {.first = x, .last = x + 1, .firstWeight = plan.divisor - fraction, .lastWeight = fraction};
        }
    }
    return plan;
}

// The sources: each gives a row's start and one pixel's channels (red, green, blue, and for
// pixels with an alpha the alpha last, the colour premultiplied by it).

struct RgbSource {
    static constexpr std::size_t kChannels = 3;
    const std::uint8_t* data;
    std::size_t rowBytes;
    [[nodiscard]] const std::uint8_t* row(std::size_t y) const noexcept { return data + y * rowBytes; }
    static void pixel(const std::uint8_t* row, std::size_t x, std::uint32_t* channels) noexcept {
        const std::uint8_t* p = row + 3 * x;
        channels[0] = p[0];
        channels[1] = p[1];
        channels[2] = p[2];
    }
};

void splitOpaque(std::uint32_t colour, std::uint32_t* channels) noexcept {
    channels[0] = (colour >> 16) & 0xFF;
    channels[1] = (colour >> 8) & 0xFF;
    channels[2] = colour & 0xFF;
}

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

// One source row's weighted sums for each target column, channel after channel.
template <typename Source>
void sumRow(const Source& source, const std::uint8_t* row, const SidePlan& columns, std::uint64_t* sums) {
    constexpr std::size_t kChannels = Source::kChannels;
    std::uint32_t channels[4] = {};
    for (const Span& span : columns.spans) {
        std::uint64_t total[kChannels] = {};
        if (span.last > span.first + 1) {
            for (std::size_t x = span.first + 1; x < span.last; ++x) {
                source.pixel(row, x, channels);
                for (std::size_t c = 0; c < kChannels; ++c) {
                    total[c] += channels[c];
                }
            }
            for (std::size_t c = 0; c < kChannels; ++c) {
                total[c] *= span.middleWeight;
            }
        }
        source.pixel(row, span.first, channels);
        for (std::size_t c = 0; c < kChannels; ++c) {
            total[c] += std::uint64_t{channels[c]} * span.firstWeight;
        }
        if (span.last != span.first) {
            source.pixel(row, span.last, channels);
            for (std::size_t c = 0; c < kChannels; ++c) {
                total[c] += std::uint64_t{channels[c]} * span.lastWeight;
            }
        }
        std::copy_n(total, kChannels, sums);
        sums += kChannels;
    }
}

// The summed rows last computed, so a source row shared by two target rows (a shrink's
// boundary row, an enlargement's pair of rows) is summed once.
class RowSums {
public:
    explicit RowSums(std::size_t size) : m_sums{std::vector<std::uint64_t>(size), std::vector<std::uint64_t>(size)} {}

    template <typename Source>
    [[nodiscard]] const std::uint64_t* of(const Source& source, const SidePlan& columns, std::size_t y) {
        for (std::size_t slot = 0; slot < 2; ++slot) {
            if (m_row[slot] == y && m_valid[slot]) {
                m_recent = slot;
                return m_sums[slot].data();
            }
        }
        const std::size_t slot = 1 - m_recent;
        sumRow(source, source.row(y), columns, m_sums[slot].data());
        m_row[slot] = y;
        m_valid[slot] = true;
        m_recent = slot;
        return m_sums[slot].data();
    }

private:
    std::array<std::vector<std::uint64_t>, 2> m_sums;
    std::array<std::size_t, 2> m_row{};
    std::array<bool, 2> m_valid{};
    std::size_t m_recent = 1;
};

// A row of sums of 24-bit rows, red, green, blue side by side as in the rows themselves; read
// like a source row, so the columns gather it as they gather one row.
struct SummedRgbSource {
    static constexpr std::size_t kChannels = 3;
    const std::uint32_t* sums;
    [[nodiscard]] const std::uint8_t* row(std::size_t) const noexcept {
        return reinterpret_cast<const std::uint8_t*>(sums);
    }
    static void pixel(const std::uint8_t* row, std::size_t x, std::uint32_t* channels) noexcept {
        const std::uint32_t* p = reinterpret_cast<const std::uint32_t*>(row) + 3 * x;
        channels[0] = p[0];
        channels[1] = p[1];
        channels[2] = p[2];
    }
};

// Rows summed into 32 bits: at most this many 8-bit rows fit.
constexpr std::size_t kMostSummedRows = std::size_t{1} << 24;

// Shrinking a photo both ways, the rows wholly inside a target row are first added up byte by
// byte, a loop the compiler vectorises, and only their sum is gathered by columns: each source
// byte is read once and touched by one addition.
void addMiddleRows(const RgbSource& source, const Span& span, const SidePlan& columns, std::vector<std::uint32_t>& sums,
                   std::uint64_t* rowSums) {
    const std::size_t firstByte = 3 * columns.spans.front().first;
    const std::size_t endByte = 3 * (columns.spans.back().last + 1);
    std::fill(sums.begin(), sums.end(), 0);
    for (std::size_t y = span.first + 1; y < span.last; ++y) {
        const std::uint8_t* row = source.row(y);
        for (std::size_t i = firstByte; i < endByte; ++i) {
            sums[i] += row[i];
        }
    }
    sumRow(SummedRgbSource{.sums = sums.data()}, reinterpret_cast<const std::uint8_t*>(sums.data()), columns, rowSums);
}

template <typename Source>
void resample(const Source& source, std::uint64_t width, std::uint64_t height, ResampleQuality quality,
              std::uint64_t targetWidth, std::uint64_t targetHeight, PixelArea part, std::uint32_t* out,
              std::size_t stride) {
    constexpr std::size_t kChannels = Source::kChannels;
    const auto left = static_cast<std::uint64_t>(part.left);
    const auto top = static_cast<std::uint64_t>(part.top);
    const SidePlan columns = planSide(width, targetWidth, left, left + static_cast<std::uint64_t>(part.width), quality);
    const SidePlan rows = planSide(height, targetHeight, top, top + static_cast<std::uint64_t>(part.height), quality);
    const std::uint64_t divisor = columns.divisor * rows.divisor;
    const std::size_t sumCount = columns.spans.size() * kChannels;

    if (divisor == 1) {
        // Every target pixel is one source pixel (a side copied or pixels dropped): no sums.
        for (const Span& row : rows.spans) {
            const std::uint8_t* sourceRow = source.row(row.first);
            for (std::size_t x = 0; x < columns.spans.size(); ++x) {
                std::uint32_t channels[4] = {0, 0, 0, 0xFF};
                source.pixel(sourceRow, columns.spans[x].first, channels);
                out[x] = (channels[3] << 24) | (channels[0] << 16) | (channels[1] << 8) | channels[2];
            }
            out += stride;
        }
        return;
    }

    RowSums rowSums(sumCount);
    std::vector<std::uint64_t> total(sumCount);
    std::vector<std::uint32_t> summedRows;
    std::vector<std::uint64_t> middleSums;
    for (const Span& span : rows.spans) {
        const auto addSums = [&](const std::uint64_t* sums, std::uint64_t weight) {
            for (std::size_t i = 0; i < sumCount; ++i) {
                total[i] += sums[i] * weight;
            }
        };
        const auto add = [&](std::size_t y, std::uint64_t weight) { addSums(rowSums.of(source, columns, y), weight); };
        std::fill(total.begin(), total.end(), 0);
        add(span.first, span.firstWeight);
        const std::size_t middleRows = span.last > span.first + 1 ? span.last - span.first - 1 : 0;
        bool middleAdded = false;
        if constexpr (std::is_same_v<Source, RgbSource>) {
            if (middleRows > 1 && middleRows <= kMostSummedRows) {
                summedRows.resize(3 * width);
                middleSums.resize(sumCount);
                addMiddleRows(source, span, columns, summedRows, middleSums.data());
                addSums(middleSums.data(), span.middleWeight);
                middleAdded = true;
            }
        }
        for (std::size_t y = span.first + 1; !middleAdded && y < span.last; ++y) {
            add(y, span.middleWeight);
        }
        if (span.last != span.first) {
            add(span.last, span.lastWeight);
        }
        const std::uint64_t* value = total.data();
        for (std::size_t x = 0; x < columns.spans.size(); ++x) {
            std::uint32_t channels[4] = {0, 0, 0, 0xFF};
            for (std::size_t c = 0; c < kChannels; ++c) {
                channels[c] = static_cast<std::uint32_t>((value[c] + divisor / 2) / divisor);
            }
            value += kChannels;
            out[x] = (channels[3] << 24) | (channels[0] << 16) | (channels[1] << 8) | channels[2];
        }
        out += stride;
    }
}

[[nodiscard]] bool fitsTarget(std::int32_t targetWidth, std::int32_t targetHeight) noexcept {
    return targetWidth > 0 && targetHeight > 0 && targetWidth <= kMaxTargetSide && targetHeight <= kMaxTargetSide;
}

[[nodiscard]] bool holds(std::size_t available, std::uint64_t rowSize, std::uint64_t rows) noexcept {
    return rowSize > 0 && available / rowSize >= rows;
}

// The pixels a picture can be drawn from: its variant must be one its kind holds and as large
// as its size says.
[[nodiscard]] bool pixelsFit(const DecodedPicture& picture) noexcept {
    if (picture.width <= 0 || picture.height <= 0) {
        return false;
    }
    const auto width = static_cast<std::uint64_t>(picture.width);
    const auto height = static_cast<std::uint64_t>(picture.height);
    if (width * height > kMaxPixels) {
        return false;
    }
    switch (picture.kind) {
        case PictureKind::jpeg:
        case PictureKind::bmp:
        case PictureKind::pcx8:
            if (const auto* rgb = std::get_if<RgbPixels>(&picture.pixels)) {
                return holds(rgb->rgb.size(), 3 * width, height);
            }
            if (picture.kind != PictureKind::pcx8) {
                return false;
            }
            [[fallthrough]];
        case PictureKind::gif:
            if (const auto* indexed = std::get_if<IndexedPixels>(&picture.pixels)) {
                return indexed->width > 0 && indexed->height > 0 &&
                       holds(indexed->indices.size(), static_cast<std::uint64_t>(indexed->width),
                             static_cast<std::uint64_t>(indexed->height));
            }
            return false;
        case PictureKind::pcx1:
            if (const auto* bits = std::get_if<BitPixels>(&picture.pixels)) {
                return bits->bytesPerRow > 0 && static_cast<std::uint64_t>(bits->bytesPerRow) >= (width + 7) / 8 &&
                       holds(bits->bits.size(), static_cast<std::uint64_t>(bits->bytesPerRow), height);
            }
            return false;
        case PictureKind::icon:
        case PictureKind::cursor:
            if (const auto* icon = std::get_if<IconPixels>(&picture.pixels)) {
                return holds(icon->argb.size(), width, height);
            }
            return false;
    }
    return false;
}

// The part of a side of `target` pixels that `shown` of the picture's `natural` pixels scale
// to, rounded to the nearest pixel: all of it when the image fills the side.
[[nodiscard]] std::int32_t scaledPart(std::int32_t shown, std::int32_t natural, std::int32_t target) noexcept {
    if (shown >= natural) {
        return target;
    }
    const std::int64_t twice = 2 * std::int64_t{shown} * target + natural;
    return static_cast<std::int32_t>(twice / (2 * std::int64_t{natural}));
}

[[nodiscard]] bool inside(PixelArea part, PixelArea area) noexcept {
    return !part.empty() && part.left >= area.left && part.top >= area.top &&
           std::int64_t{part.left} + part.width <= std::int64_t{area.left} + area.width &&
           std::int64_t{part.top} + part.height <= std::int64_t{area.top} + area.height;
}

[[nodiscard]] bool outFits(std::span<std::uint32_t> out, std::size_t stride, PixelArea part) noexcept {
    const auto width = static_cast<std::size_t>(part.width);
    const auto height = static_cast<std::size_t>(part.height);
    return stride >= width && out.size() >= stride * (height - 1) + width;
}

[[nodiscard]] std::uint32_t opaque(const Rgb& colour) noexcept {
    return 0xFF000000U | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

template <typename Source>
[[nodiscard]] bool resampleGuarded(const Source& source, std::uint64_t width, std::uint64_t height,
                                   ResampleQuality quality, std::int32_t targetWidth, std::int32_t targetHeight,
                                   PixelArea part, std::uint32_t* out, std::size_t stride) noexcept {
    try {
        resample(source, width, height, quality, static_cast<std::uint64_t>(targetWidth),
                 static_cast<std::uint64_t>(targetHeight), part, out, stride);
        return true;
    } catch (const std::bad_alloc&) {
        return false;  // no room for a row of sums: nothing drawn
    }
}

}  // namespace

PixelArea coveredArea(const DecodedPicture& picture, std::int32_t targetWidth, std::int32_t targetHeight) noexcept {
    if (!fitsTarget(targetWidth, targetHeight) || !pixelsFit(picture)) {
        return {};
    }
    if (const auto* indexed = std::get_if<IndexedPixels>(&picture.pixels)) {
        return {.width = scaledPart(indexed->width, picture.width, targetWidth),
                .height = scaledPart(indexed->height, picture.height, targetHeight)};
    }
    return {.width = targetWidth, .height = targetHeight};
}

bool resamplePicture(const DecodedPicture& picture, const ResampleSettings& settings, std::int32_t targetWidth,
                     std::int32_t targetHeight, PixelArea part, std::span<std::uint32_t> out, std::size_t stride) {
    const PixelArea covered = coveredArea(picture, targetWidth, targetHeight);
    if (covered.empty() || !inside(part, covered) || !outFits(out, stride, part)) {
        return false;
    }
    const auto width = static_cast<std::uint64_t>(picture.width);
    const auto height = static_cast<std::uint64_t>(picture.height);
    const ResampleQuality quality = settings.quality;
    if (const auto* rgb = std::get_if<RgbPixels>(&picture.pixels)) {
        return resampleGuarded(RgbSource{.data = rgb->rgb.data(), .rowBytes = 3 * static_cast<std::size_t>(width)},
                               width, height, quality, targetWidth, targetHeight, part, out.data(), stride);
    }
    if (const auto* indexed = std::get_if<IndexedPixels>(&picture.pixels)) {
        std::array<std::uint32_t, 256> colours{};
        std::transform(indexed->colours.begin(), indexed->colours.end(), colours.begin(), opaque);
        // Only the part of the image that lies on the picture is drawn, into the part of the
        // target that part scales to.
        const auto shownWidth = static_cast<std::uint64_t>(std::min(indexed->width, picture.width));
        const auto shownHeight = static_cast<std::uint64_t>(std::min(indexed->height, picture.height));
        const IndexedSource source{
            .data = indexed->indices.data(), .rowBytes = static_cast<std::size_t>(indexed->width), .colours = &colours};
        return resampleGuarded(source, shownWidth, shownHeight, quality, covered.width, covered.height, part,
                               out.data(), stride);
    }
    if (const auto* bits = std::get_if<BitPixels>(&picture.pixels)) {
        const BitSource source{.data = bits->bits.data(),
                               .rowBytes = static_cast<std::size_t>(bits->bytesPerRow),
                               .colours = {0xFF000000U | settings.zeroBitColour, 0xFF000000U | settings.oneBitColour}};
        return resampleGuarded(source, width, height, quality, targetWidth, targetHeight, part, out.data(), stride);
    }
    if (const auto* icon = std::get_if<IconPixels>(&picture.pixels)) {
        return resampleGuarded(
            ArgbSource<true>{.data = icon->argb.data(), .rowPixels = static_cast<std::size_t>(width)}, width, height,
            quality, targetWidth, targetHeight, part, out.data(), stride);
    }
    return false;
}

bool resamplePixels(std::int32_t width, std::int32_t height, std::span<const std::uint32_t> pixels,
                    ResampleQuality quality, std::int32_t targetWidth, std::int32_t targetHeight, PixelArea part,
                    std::span<std::uint32_t> out, std::size_t stride) {
    if (width <= 0 || height <= 0 || !fitsTarget(targetWidth, targetHeight) ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPixels ||
        !holds(pixels.size(), static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)) ||
        !inside(part, {.width = targetWidth, .height = targetHeight}) || !outFits(out, stride, part)) {
        return false;
    }
    const auto sourceWidth = static_cast<std::uint64_t>(width);
    return resampleGuarded(ArgbSource<false>{.data = pixels.data(), .rowPixels = static_cast<std::size_t>(sourceWidth)},
                           sourceWidth, static_cast<std::uint64_t>(height), quality, targetWidth, targetHeight, part,
                           out.data(), stride);
}

}  // namespace tessvane::decode
