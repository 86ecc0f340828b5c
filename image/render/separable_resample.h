#pragma once

#include "image/render/photo_row_sums.h"
#include "image/render/pixel_sources.h"
#include "image/render/resample_picture.h"
#include "image/render/row_sums.h"
#include "image/render/side_plan.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

// The resampling is separable: each target pixel is a weighted sum over a block of source
// pixels, the weights of a column times those of a row. All weights are whole numbers, so
// the mean of an area is exact and rounded once, at the end. Source rows are read in order,
// each at most once for a shrink (the row a boundary falls in is kept for the next target
// row), so a large photo is streamed through once.

namespace tessvane::render {

// One target row from its sums: each channel's sum over divisor, rounded, then packed as
// 0xAARRGGBB with an opaque alpha where the source has none.
inline void writeRow(const std::uint64_t* value, std::uint64_t divisor, std::size_t channelCount,
                     std::size_t pixelCount, std::uint32_t* out) noexcept {
    for (std::size_t x = 0; x < pixelCount; ++x) {
        std::uint32_t channels[4] = {0, 0, 0, 0xFF};
        for (std::size_t c = 0; c < channelCount; ++c) {
            channels[c] = static_cast<std::uint32_t>((value[c] + divisor / 2) / divisor);
        }
        value += channelCount;
        out[x] = (channels[3] << 24) | (channels[0] << 16) | (channels[1] << 8) | channels[2];
    }
}

// Writes `part` of a width × height source stretched over targetWidth × targetHeight into out,
// rows `stride` pixels apart, as 0xAARRGGBB. The caller has checked every size; throws
// std::bad_alloc when there is no room for the plans or a row of sums.
template <typename Source>
void resamplePlanned(const Source& source, const SidePlan& columns, const SidePlan& rows, std::uint32_t* out,
                     std::size_t stride);

template <typename Source>
void resampleSeparable(const Source& source, std::uint64_t width, std::uint64_t height, StretchQuality quality,
                       std::uint64_t targetWidth, std::uint64_t targetHeight, PixelArea part, std::uint32_t* out,
                       std::size_t stride) {
    const auto left = static_cast<std::uint64_t>(part.left);
    const auto top = static_cast<std::uint64_t>(part.top);
    resamplePlanned(source, planSide(width, targetWidth, left, left + static_cast<std::uint64_t>(part.width), quality),
                    planSide(height, targetHeight, top, top + static_cast<std::uint64_t>(part.height), quality), out,
                    stride);
}

// The same with the plans of both sides made by the caller.
template <typename Source>
void resamplePlanned(const Source& source, const SidePlan& columns, const SidePlan& rows, std::uint32_t* out,
                     std::size_t stride) {
    constexpr std::size_t kChannels = Source::kChannels;
    const std::uint64_t divisor = columns.divisor * rows.divisor;
    const std::size_t sumCount = columns.spans.size() * kChannels;

    if (divisor == 1) {
        // Every target pixel is one source pixel (a side copied or pixels dropped): no sums.
        for (const SourceSpan& row : rows.spans) {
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
    std::optional<PhotoRowSums> photoRows;
    std::vector<std::uint64_t> photoSums;
    std::vector<std::uint64_t> bandSums;
    const bool photoColumnsFit = PhotoRows<Source> && PhotoRowSums::fits(columns);
    for (const SourceSpan& span : rows.spans) {
        const auto addSums = [&](const std::uint64_t* sums, std::uint64_t weight) {
            for (std::size_t i = 0; i < sumCount; ++i) {
                total[i] += sums[i] * weight;
            }
        };
        const auto add = [&](std::size_t y, std::uint64_t weight) { addSums(rowSums.of(source, columns, y), weight); };
        std::fill(total.begin(), total.end(), 0);
        if constexpr (PhotoRows<Source>) {
            // The rows a photo adds up byte by byte: those between the first and the last, and
            // the first and the last too where they lie wholly inside the target row. Rows are
            // asked for in order, a few at a time when the source gives no more at once; the sums
            // are whole numbers, so the order they are added in changes nothing.
            const bool several = span.last != span.first;
            const bool firstWhole = several && span.firstWeight == span.middleWeight;
            const bool lastWhole = several && span.lastWeight == span.middleWeight;
            const std::size_t begin = firstWhole ? span.first : span.first + 1;
            const std::size_t end = lastWhole ? span.last + 1 : span.last;
            if (end > begin + 1 && end - begin <= kMostSummedRows && photoColumnsFit) {
                if (!photoRows) {
                    photoRows.emplace();
                    photoSums.resize(sumCount);
                }
                if (!firstWhole) {
                    add(span.first, span.firstWeight);
                }
                std::size_t count = std::min(end - begin, Source::kMostRowsAtOnce);
                photoRows->gather(source.rows(begin, count), 0, count, columns, photoSums.data());
                for (std::size_t from = begin + count; from < end; from += count) {
                    count = std::min(end - from, Source::kMostRowsAtOnce);
                    bandSums.resize(sumCount);
                    photoRows->gather(source.rows(from, count), 0, count, columns, bandSums.data());
                    for (std::size_t i = 0; i < sumCount; ++i) {
                        photoSums[i] += bandSums[i];
                    }
                }
                addSums(photoSums.data(), span.middleWeight);
                if (several && !lastWhole) {
                    add(span.last, span.lastWeight);
                }
                writeRow(total.data(), divisor, kChannels, columns.spans.size(), out);
                out += stride;
                continue;
            }
        }
        add(span.first, span.firstWeight);
        for (std::size_t y = span.first + 1; y < span.last; ++y) {
            add(y, span.middleWeight);
        }
        if (span.last != span.first) {
            add(span.last, span.lastWeight);
        }
        writeRow(total.data(), divisor, kChannels, columns.spans.size(), out);
        out += stride;
    }
}

}  // namespace tessvane::render
