#include "picture/decode/photo_row_sums.h"

#include "picture/decode/row_sums.h"

#include <algorithm>

namespace tessvane::decode {
namespace {

// 16-bit sums hold this many 8-bit rows: 257 × 255 = 65535.
constexpr std::size_t kRowsInPartialSums = 257;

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
        for (; y < batchEnd; ++y) {
            const std::uint8_t* row = source.row(y);
            for (std::size_t i = firstByte; i < endByte; ++i) {
                partial[i] = static_cast<std::uint16_t>(partial[i] + row[i]);
            }
        }
        for (std::size_t i = firstByte; i < endByte; ++i) {
            sums[i] += partial[i];
        }
    }
    sumRow(SummedRgbSource{.sums = sums}, reinterpret_cast<const std::uint8_t*>(sums), columns, columnSums);
}

}  // namespace tessvane::decode
