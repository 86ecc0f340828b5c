#pragma once

#include "bench/bench_inputs.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace tessvane::bench {

// Runs `work` once per iteration and reports as peak_MiB the most memory one run took beyond
// what the process held before it. `work` returns false to stop, having said why on `state`.
template <typename Work>
void measurePeak(benchmark::State& state, Work work) {
    long peakKib = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeakResident();
        const long before = residentKib();
        state.ResumeTiming();
        if (!work()) {
            return;
        }
        state.PauseTiming();
        peakKib = std::max(peakKib, peakResidentKib() - before);
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = static_cast<double>(peakKib) / 1024;
}

}  // namespace tessvane::bench
