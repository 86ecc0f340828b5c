// The 256-colour PCX decoder alone: no established decoder at hand reads PCX, so this one
// reports megapixels per second of its own, to watch for regressions.

#include "bench/bench_inputs.h"
#include "bench/throughput_counters.h"
#include "image/decode/decode_picture.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using tessvane::bench::setThroughputCounters;

const tessvane::ByteBuffer& largePcx() {
    static const tessvane::ByteBuffer bytes = tessvane::bench::benchInput("large.pcx");
    return bytes;
}

void BM_decodePcx(benchmark::State& state) {
    const tessvane::ByteBuffer& bytes = largePcx();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        auto picture = tessvane::decode::decodePicture(bytes);
        if (!picture || picture->kind != tessvane::decode::PictureKind::pcx8) {
            state.SkipWithError("large.pcx did not decode as a 256-colour PCX");
            return;
        }
        pixels = std::int64_t{picture->width} * picture->height;
        benchmark::DoNotOptimize(picture->pixels);
    }
    setThroughputCounters(state, pixels, largePcx().size());
}
BENCHMARK(BM_decodePcx)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
