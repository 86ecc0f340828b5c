#pragma once

#include "picture/decode/pixel_sources.h"
#include "picture/decode/side_plan.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessvane::decode {

// Rows summed into 32 bits: at most this many 8-bit rows fit.
inline constexpr std::size_t kMostSummedRows = std::size_t{1} << 24;

// Shrinking a photo both ways, the source rows that lie wholly inside a target row are first
// added up byte by byte, a loop the compiler vectorises, and only their sum is gathered by
// columns: each source byte is read once and touched by one addition. The bytes go into 16-bit
// sums first, several rows in one pass and 257 rows at most (257 × 255 fits), and those into
// 32-bit ones. A large photo is read from memory, not cache, so drawing it costs little more
// than reading it once.
class PhotoRowSums {
public:
    // For source rows `rowBytes` bytes long.
    explicit PhotoRowSums(std::size_t rowBytes) : m_sums(rowBytes), m_partial(rowBytes) {}

    // Writes into columnSums what gathering the source rows [begin, end) one by one with sumRow
    // would add up to. At most kMostSummedRows rows.
    void gather(const RgbSource& source, std::size_t begin, std::size_t end, const SidePlan& columns,
                std::uint64_t* columnSums);

private:
    std::vector<std::uint32_t> m_sums;
    std::vector<std::uint16_t> m_partial;
};

}  // namespace tessvane::decode
