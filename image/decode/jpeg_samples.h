#pragma once

// The turning of libjpeg's output samples into red, green and blue bytes where libjpeg gives
// other than those: CMYK ink amounts, and grey values.

#include <cstdint>

namespace tessvane::decode {

// One row of width CMYK pixels (four bytes each) into red, green and blue. storedInverted: the
// file has an Adobe marker, whose samples are stored inverted.
void convertCmykRow(const std::uint8_t* cmyk, std::uint8_t* rgb, std::uint32_t width, bool storedInverted) noexcept;

// A row of width grey values held in its last third turned, in place, into width pixels of
// three equal bytes.
void expandGreyInPlace(std::uint8_t* row, std::uint32_t width) noexcept;

}  // namespace tessvane::decode
