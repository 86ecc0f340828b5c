#include "picture/decode/photo_row_sums.h"

#include "picture/decode/row_sums.h"

#include <algorithm>

namespace tessvane::decode {
namespace {

// 16-bit sums hold this many 8-bit rows: 257 × 255 = 65535.
constexpr std::size_t kRowsInPartialSums = 257;

// Eight rows go into the sums in one pass: each 16-bit sum is then loaded and stored once for
// eight bytes added, rather than once for each, and the pass runs as fast as memory gives the
// rows.
constexpr std::size_t kRowsAtOnce = 8;

// Adds bytes [begin, end) of kRows consecutive rows, rowBytes apart, to the 16-bit sums.
template <std::size_t kRows>
void addRows(std::uint16_t* partial, const std::uint8_t* firstRow, std::size_t rowBytes, std::size_t begin,
             std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        std::uint16_t sum = partial[i];
        for (std::size_t row = 0; row < kRows; ++row) {
            sum = static_cast<std::uint16_t>(sum + firstRow[row * rowBytes + i]);
        }
        partial[i] = sum;
    }
}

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

}  // namespace

void PhotoRowSums::gather(const RgbSource& source, std::size_t begin, std::size_t end, const SidePlan& columns,
                          std::uint64_t* columnSums) {
    // Only the bytes the columns reach are summed.
    const std::size_t firstByte = 3 * columns.spans.front().first;
    const std::size_t endByte = 3 * (columns.spans.back().last + 1);
    std::uint32_t* sums = m_sums.data();
    std::uint16_t* partial = m_partial.data();
    std::fill(sums + firstByte, sums + endByte, 0);
    for (std::size_t y = begin; y < end;) {
        const std::size_t batchEnd = std::min(end, y + kRowsInPartialSums);
        std::fill(partial + firstByte, partial + endByte, 0);
        for (; y + kRowsAtOnce <= batchEnd; y += kRowsAtOnce) {
            addRows<kRowsAtOnce>(partial, source.row(y), source.rowBytes, firstByte, endByte);
        }
        for (; y < batchEnd; ++y) {
            addRows<1>(partial, source.row(y), source.rowBytes, firstByte, endByte);
        }
        for (std::size_t i = firstByte; i < endByte; ++i) {
            sums[i] += partial[i];
        }
    }
    sumRow(SummedRgbSource{.sums = sums}, reinterpret_cast<const std::uint8_t*>(sums), columns, columnSums);
}

}  // namespace tessvane::decode
