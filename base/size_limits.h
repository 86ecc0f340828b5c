#pragma once

#include <cstdint>

namespace tessvane {

// The limits on a picture's size that every folder holds pictures to: the decoders, the
// resampler, the BMP writer and the canvas snapshot. A picture that would exceed one is
// treated as "resources exhausted". The decoders' own limits are in image/decode/limits.h.

// 2^28 pixels: a 16384 × 16384 picture, far beyond anything this tool composes (its
// pictures are 100 × 100 and 30 × 45) yet below what a 32-bit pixel count can wrap.
// A GIF's logical screen counts as a picture of its own.
inline constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;

// 1 GiB for any single allocation: a decoded picture of kMaxPixels at 3 bytes per pixel
// stays below it, and a hostile header cannot make one buffer take the whole machine.
inline constexpr std::uint64_t kMaxAllocationBytes = std::uint64_t{1} << 30;

}  // namespace tessvane
