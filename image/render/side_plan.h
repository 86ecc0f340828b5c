#pragma once

#include "image/render/resample_picture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessvane::render {

// Which source pixels make one target pixel along one side, and with what weights: the first
// and the last pixel may be partly covered, those between weigh middleWeight each. The sum of
// the weights of every target pixel is the side's divisor.
struct SourceSpan {
    std::size_t first = 0;
    std::size_t last = 0;
    std::uint64_t firstWeight = 0;
    std::uint64_t middleWeight = 0;
    std::uint64_t lastWeight = 0;  // unused when first == last
};

struct SidePlan {
    std::vector<SourceSpan> spans;  // one for each target pixel from `from` on
    std::uint64_t divisor = 1;
};

// Target pixels [from, to) of a side of `source` pixels stretched to `target`: copied when the
// side keeps its size, the pixel under each centre when pixels are dropped, exact area means
// when the side shrinks, an interpolation between neighbours when it grows. Whole-number
// weights throughout, so every mean stays exact until it is rounded once.
[[nodiscard]] SidePlan planSide(std::uint64_t source, std::uint64_t target, std::uint64_t from, std::uint64_t to,
                                StretchQuality quality);

// The same for a side of `natural` pixels that was decoded reduced, each source pixel standing
// for `denominator` natural ones and the last for what is left of them (a side divided and
// rounded up), shrunk to `target` pixels: the means are taken over the natural side's geometry,
// so a partly filled last pixel weighs only what it stands for, and the drop-pixels choice is
// the source pixel under each centre of the natural side.
[[nodiscard]] SidePlan planReducedSide(std::uint64_t natural, std::uint64_t denominator, std::uint64_t target,
                                       std::uint64_t from, std::uint64_t to, StretchQuality quality);

}  // namespace tessvane::render
