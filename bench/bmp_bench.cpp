// The BMP decoder against stb_image decoding the same bytes from memory to red, green, blue.
// stb_image is compiled here, in this file, with the same compiler and flags as this
// program's decoder, so the two differ in their code alone; only its BMP reader is built.

#include "bench/bench_inputs.h"
#include "bench/throughput_counters.h"
#include "image/decode/decode_picture.h"

#include <benchmark/benchmark.h>

#include <cstdint>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#include <stb_image.h>

namespace {

using tessvane::bench::setThroughputCounters;

const tessvane::ByteBuffer& largeBmp() {
    static const tessvane::ByteBuffer bytes = tessvane::bench::benchInput("large.bmp");
    return bytes;
}

void BM_decodeBmp(benchmark::State& state) {
    const tessvane::ByteBuffer& bytes = largeBmp();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        auto picture = tessvane::decode::decodePicture(bytes);
        if (!picture) {
            state.SkipWithError("large.bmp did not decode");
            return;
        }
        pixels = std::int64_t{picture->width} * picture->height;
        benchmark::DoNotOptimize(picture->pixels);
    }
    setThroughputCounters(state, pixels, largeBmp().size());
}
BENCHMARK(BM_decodeBmp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_stbImageBmp(benchmark::State& state) {
    const tessvane::ByteBuffer& bytes = largeBmp();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        int width = 0;
        int height = 0;
        int channels = 0;
        stbi_uc* rgb =
            stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 3);
        if (rgb == nullptr) {
            state.SkipWithError("stb_image did not decode large.bmp");
            return;
        }
        pixels = std::int64_t{width} * height;
        benchmark::DoNotOptimize(rgb);
        stbi_image_free(rgb);
    }
    setThroughputCounters(state, pixels, largeBmp().size());
}
BENCHMARK(BM_stbImageBmp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
