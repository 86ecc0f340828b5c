#pragma once

#include "image/render/pixel_sources.h"
#include "image/render/side_plan.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessvane::render {

// Rows summed into 32 bits: at most this many 8-bit rows fit.
inline constexpr std::size_t kMostSummedRows = std::size_t{1} << 24;

// Shrinking a photo both ways, the source rows that lie wholly inside a target row are first
// added up byte by byte, a loop the compiler vectorises, and only their sum is gathered by
// columns: each source byte is read once and touched by one addition. The bytes go into 16-bit
// sums first, several rows in one pass and 257 rows at most (257 × 255 fits), and those into
// 32-bit ones. A large photo is read from memory, not cache, so drawing it costs little more
// than reading it once.
//
// The rows are summed in stretches of at most kBytesAtOnce bytes, a few target columns at a
// time, so the room this takes is fixed however wide the photo is.
class PhotoRowSums {
public:
    static constexpr std::size_t kBytesAtOnce = 32768;

    PhotoRowSums() : m_sums(kBytesAtOnce), m_partial(kBytesAtOnce) {}

    // Whether the columns can be gathered this way: none of them reaches over more bytes of a
    // row than one stretch holds.
    [[nodiscard]] static bool fits(const SidePlan& columns) noexcept;

    // Writes into columnSums what gathering the source rows [begin, end) one by one with sumRow
    // would add up to. At most kMostSummedRows rows, and columns that fit.
    void gather(const RgbSource& source, std::size_t begin, std::size_t end, const SidePlan& columns,
                std::uint64_t* columnSums);

private:
    // The same for the columns of one stretch.
    void gatherStretch(const RgbSource& source, std::size_t begin, std::size_t end, std::span<const SourceSpan> columns,
                       std::uint64_t* columnSums);

    std::vector<std::uint32_t> m_sums;
    std::vector<std::uint16_t> m_partial;
};

}  // namespace tessvane::render
