#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace tessvane::bench {

// Reports one decode per iteration as pixels (items) and encoded bytes, so every decoder's
// line reads in megapixels and megabytes per second whatever the file's compression.
inline void setThroughputCounters(benchmark::State& state, std::int64_t pixelsPerDecode, std::size_t bytesPerDecode) {
    state.SetItemsProcessed(state.iterations() * pixelsPerDecode);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytesPerDecode));
}

}  // namespace tessvane::bench
