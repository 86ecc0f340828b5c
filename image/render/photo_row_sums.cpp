#include "image/render/photo_row_sums.h"

#include "image/render/row_sums.h"

#include <algorithm>

namespace tessvane::render {
namespace {

// 16-bit sums hold this many 8-bit rows: 257 × 255 = 65535.
constexpr std::size_t kRowsInPartialSums = 257;

// Eight rows go into the sums in one pass: each 16-bit sum is then loaded and stored once for
// eight bytes added, rather than once for each, and the pass runs as fast as memory gives the
// rows.
constexpr std::size_t kRowsAtOnce = 8;

// Adds byteCount bytes of kRows consecutive rows, rowBytes apart, to the 16-bit sums.
template <std::size_t kRows>
void addRows(std::uint16_t* partial, const std::uint8_t* firstRow, std::size_t rowBytes, std::size_t byteCount) {
    for (std::size_t i = 0; i < byteCount; ++i) {
        std::uint16_t sum = partial[i];
        for (std::size_t row = 0; row < kRows; ++row) {
            sum = static_cast<std::uint16_t>(sum + firstRow[row * rowBytes + i]);
        }
        partial[i] = sum;
    }
}

// A stretch of summed 24-bit rows, red, green, blue side by side as in the rows themselves,
// from pixel firstPixel on; read like a source row, so the columns gather it as they gather one
// row.
struct SummedRgbSource {
    static constexpr std::size_t kChannels = 3;
    const std::uint32_t* sums;
    std::size_t firstPixel;
    [[nodiscard]] const std::uint8_t* row(std::size_t) const noexcept {
        return reinterpret_cast<const std::uint8_t*>(sums);
    }
    void pixel(const std::uint8_t* row, std::size_t x, std::uint32_t* channels) const noexcept {
        const std::uint32_t* p = reinterpret_cast<const std::uint32_t*>(row) + 3 * (x - firstPixel);
        channels[0] = p[0];
        channels[1] = p[1];
        channels[2] = p[2];
    }
};

[[nodiscard]] std::size_t bytesReached(const SourceSpan& first, const SourceSpan& last) noexcept {
    return 3 * (last.last + 1 - first.first);
}

}  // namespace

bool PhotoRowSums::fits(const SidePlan& columns) noexcept {
    return std::all_of(columns.spans.begin(), columns.spans.end(),
                       [](const SourceSpan& span) { return bytesReached(span, span) <= kBytesAtOnce; });
}

void PhotoRowSums::gather(const RgbSource& source, std::size_t begin, std::size_t end, const SidePlan& columns,
                          std::uint64_t* columnSums) {
    const std::span<const SourceSpan> spans(columns.spans);
    for (std::size_t from = 0; from < spans.size();) {
        // As many columns as one stretch holds; each fits on its own.
        std::size_t to = from + 1;
        while (to < spans.size() && bytesReached(spans[from], spans[to]) <= kBytesAtOnce) {
            ++to;
        }
        gatherStretch(source, begin, end, spans.subspan(from, to - from), columnSums + 3 * from);
        from = to;
    }
}

void PhotoRowSums::gatherStretch(const RgbSource& source, std::size_t begin, std::size_t end,
                                 std::span<const SourceSpan> columns, std::uint64_t* columnSums) {
    const std::size_t firstByte = 3 * columns.front().first;
    const std::size_t byteCount = bytesReached(columns.front(), columns.back());
    std::uint32_t* sums = m_sums.data();
    std::uint16_t* partial = m_partial.data();
    std::fill_n(sums, byteCount, 0);
    for (std::size_t y = begin; y < end;) {
        const std::size_t batchEnd = std::min(end, y + kRowsInPartialSums);
        std::fill_n(partial, byteCount, 0);
        for (; y + kRowsAtOnce <= batchEnd; y += kRowsAtOnce) {
            addRows<kRowsAtOnce>(partial, source.row(y) + firstByte, source.rowBytes, byteCount);
        }
        for (; y < batchEnd; ++y) {
            addRows<1>(partial, source.row(y) + firstByte, source.rowBytes, byteCount);
        }
        for (std::size_t i = 0; i < byteCount; ++i) {
            sums[i] += partial[i];
        }
    }
    sumRow(SummedRgbSource{.sums = sums, .firstPixel = columns.front().first},
           reinterpret_cast<const std::uint8_t*>(sums), columns, columnSums);
}

}  // namespace tessvane::render
