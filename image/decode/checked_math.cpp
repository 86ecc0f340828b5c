/*
 * Checks a picture's pixel count, then its byte size, against the decode limits; a product that
 * overflows 64 bits counts as too large.
 */
#include "image/decode/checked_math.h"

#include "image/decode/limits.h"

namespace tessvane::decode {

bool fitsLimits(std::uint64_t width, std::uint64_t height, std::uint64_t bytesPerPixel) noexcept {
    const auto pixels = checkedMul(width, height);
    // An overflowed product is empty here, so it fails the check.
    if (!pixels || *pixels > kMaxPixels) {
        return false;
    }
    const auto bytes = checkedMul(*pixels, bytesPerPixel);
    return bytes && *bytes <= kMaxAllocationBytes;
}

}  // namespace tessvane::decode
