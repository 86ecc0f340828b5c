// The GIF still picture against giflib decoding the same bytes from memory to 8-bit indices,
// in its two ways: DGifSlurp, which reads the whole stream into its saved images (one
// DGifGetLine call per image that is not interlaced), and the record-by-record path that
// stops at the first image and takes it one DGifGetLine row per call, as giflib's own tools
// do. Neither giflib path maps indices to colours; nor does this program's decoder.

#include "bench/bench_inputs.h"
#include "bench/giflib_memory.h"
#include "bench/throughput_counters.h"
#include "image/decode/decode_picture.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>
#include <variant>

#include <gif_lib.h>

namespace {

using tessvane::bench::GiflibReader;
using tessvane::bench::setThroughputCounters;

const tessvane::ByteBuffer& largeGif() {
    static const tessvane::ByteBuffer bytes = tessvane::bench::benchInput("large.gif");
    return bytes;
}

void BM_decodeGif(benchmark::State& state) {
    const tessvane::ByteBuffer& bytes = largeGif();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        auto picture = tessvane::decode::decodePicture(bytes);
        if (!picture) {
            state.SkipWithError("large.gif did not decode");
            return;
        }
        const auto& indexed = std::get<tessvane::decode::IndexedPixels>(picture->pixels);
        pixels = std::int64_t{indexed.width} * indexed.height;
        benchmark::DoNotOptimize(indexed.indices);
    }
    setThroughputCounters(state, pixels, largeGif().size());
}
BENCHMARK(BM_decodeGif)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_giflibSlurp(benchmark::State& state) {
    const tessvane::ByteBuffer& bytes = largeGif();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        const GiflibReader reader(bytes);
        GifFileType* gif = reader.gif();
        if (gif == nullptr || DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
            state.SkipWithError("giflib did not slurp large.gif");
            return;
        }
        const GifImageDesc& first = gif->SavedImages[0].ImageDesc;
        pixels = std::int64_t{first.Width} * first.Height;
        benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
    }
    setThroughputCounters(state, pixels, largeGif().size());
}
BENCHMARK(BM_giflibSlurp)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reads records up to the first image descriptor, passing over extensions.
bool reachFirstImage(GifFileType* gif) {
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK) {
            return false;
        }
        if (type == IMAGE_DESC_RECORD_TYPE) {
            return DGifGetImageDesc(gif) == GIF_OK;
        }
        if (type != EXTENSION_RECORD_TYPE) {
            return false;
        }
        int code = 0;
        GifByteType* extension = nullptr;
        if (DGifGetExtension(gif, &code, &extension) != GIF_OK) {
            return false;
        }
        while (extension != nullptr) {
            if (DGifGetExtensionNext(gif, &extension) != GIF_OK) {
                return false;
            }
        }
    }
}

// Rows in the order an interlaced image stores them: 0, 8, ...; 4, 12, ...; 2, 6, ...; 1, 3, ...
bool readRows(GifFileType* gif, GifPixelType* indices) {
    const int width = gif->Image.Width;
    const int height = gif->Image.Height;
    struct Pass {
        int firstRow;
        int step;
    };
    static constexpr Pass kInterlaced[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    static constexpr Pass kSequential[] = {{0, 1}};
    const std::span<const Pass> passes = gif->Image.Interlace ? std::span<const Pass>(kInterlaced) : kSequential;
    for (const Pass& pass : passes) {
        for (int row = pass.firstRow; row < height; row += pass.step) {
            if (DGifGetLine(gif, indices + static_cast<std::size_t>(row) * static_cast<std::size_t>(width), width) !=
                GIF_OK) {
                return false;
            }
        }
    }
    return true;
}

void BM_giflibRows(benchmark::State& state) {
    const tessvane::ByteBuffer& bytes = largeGif();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        const GiflibReader reader(bytes);
        GifFileType* gif = reader.gif();
        if (gif == nullptr || !reachFirstImage(gif)) {
            state.SkipWithError("giflib did not reach the first image of large.gif");
            return;
        }
        pixels = std::int64_t{gif->Image.Width} * gif->Image.Height;
        // Left unset, as DGifSlurp's buffer is: every row is written before it is read.
        auto indices = std::make_unique_for_overwrite<GifPixelType[]>(static_cast<std::size_t>(pixels));
        if (!readRows(gif, indices.get())) {
            state.SkipWithError("giflib did not decode large.gif");
            return;
        }
        benchmark::DoNotOptimize(indices);
    }
    setThroughputCounters(state, pixels, largeGif().size());
}
BENCHMARK(BM_giflibRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
