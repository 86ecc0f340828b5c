#pragma once

#include "base/byte_buffer.h"

#include <string_view>

namespace tessvane::bench {

// The bytes of one input made by make_inputs.sh; aborts the benchmark run with a message
// when the file is missing, since a figure measured on nothing would mislead.
[[nodiscard]] ByteBuffer benchInput(std::string_view fileName);

// The process's resident size now, and the most it has been since the last reset, in KiB, from
// /proc/self/status; 0 when it cannot be read.
[[nodiscard]] long residentKib();
[[nodiscard]] long peakResidentKib();
// Resets the peak resident size to the resident size now (Linux 4.0 and later).
void resetPeakResident();

}  // namespace tessvane::bench
