#include "picture/decode/photo_row_sums.h"

#include "picture/decode/row_sums.h"

#include <algorithm>

namespace tessvane::decode {
namespace {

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

void addMiddleRows(const RgbSource& source, const SourceSpan& span, const SidePlan& columns,
                   std::vector<std::uint32_t>& sums, std::uint64_t* rowSums) {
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

}  // namespace tessvane::decode
