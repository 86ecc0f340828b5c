#pragma once

#include "picture/decode/pixel_sources.h"
#include "picture/decode/side_plan.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessvane::decode {

// Rows summed into 32 bits: at most this many 8-bit rows fit.
inline constexpr std::size_t kMostSummedRows = std::size_t{1} << 24;

// Shrinking a photo both ways, the rows wholly inside a target row are first added up byte by
// byte, a loop the compiler vectorises, and only their sum is gathered by columns: each source
// byte is read once and touched by one addition. Writes into rowSums what summing the middle
// rows of `span` one by one with sumRow would add up to; `sums` is room for one row of 32-bit
// sums, at least as long as a source row has bytes. At most kMostSummedRows middle rows.
void addMiddleRows(const RgbSource& source, const SourceSpan& span, const SidePlan& columns,
                   std::vector<std::uint32_t>& sums, std::uint64_t* rowSums);

}  // namespace tessvane::decode
