// The animated GIF's frames through GifFrameSequence against giflib slurping the same bytes
// from memory. One iteration on each side goes from the bytes to every frame's 8-bit indices:
// the sequence is opened (it keeps a copy of the bytes, as the animation's does) and asked for
// one whole pass of images; giflib opens the bytes and slurps all its saved images. Neither
// composes frames onto the logical screen.

#include "bench/bench_inputs.h"
#include "bench/giflib_memory.h"
#include "bench/throughput_counters.h"
#include "image/decode/gif_frame_sequence.h"

#include <benchmark/benchmark.h>

#include <cstdint>

#include <gif_lib.h>

namespace {

using tessvane::bench::GiflibReader;
using tessvane::bench::setThroughputCounters;

// make_inputs.sh writes this many frames into animated.gif.
constexpr int kFrames = 20;

const tessvane::ByteBuffer& animatedGif() {
    static const tessvane::ByteBuffer bytes = tessvane::bench::benchInput("animated.gif");
    return bytes;
}

void BM_gifFrameSequencePass(benchmark::State& state) {
    const tessvane::ByteBuffer& bytes = animatedGif();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        auto sequence = tessvane::decode::GifFrameSequence::open(bytes);
        if (!sequence) {
            state.SkipWithError("animated.gif did not open");
            return;
        }
        pixels = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            auto image = sequence->nextImage();
            if (!image) {
                state.SkipWithError("a frame of animated.gif did not decode");
                return;
            }
            pixels += std::int64_t{image->pixels.width} * image->pixels.height;
            benchmark::DoNotOptimize(image->pixels.indices);
        }
        if (!sequence->atEndOfStream()) {
            state.SkipWithError("animated.gif holds more frames than one pass reads");
            return;
        }
    }
    setThroughputCounters(state, pixels, animatedGif().size());
}
BENCHMARK(BM_gifFrameSequencePass)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_giflibSlurpAnimated(benchmark::State& state) {
    const tessvane::ByteBuffer& bytes = animatedGif();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        const GiflibReader reader(bytes);
        GifFileType* gif = reader.gif();
        if (gif == nullptr || DGifSlurp(gif) != GIF_OK || gif->ImageCount != kFrames) {
            state.SkipWithError("giflib did not slurp the frames of animated.gif");
            return;
        }
        pixels = 0;
        for (int frame = 0; frame < gif->ImageCount; ++frame) {
            const GifImageDesc& image = gif->SavedImages[frame].ImageDesc;
            pixels += std::int64_t{image.Width} * image.Height;
            benchmark::DoNotOptimize(gif->SavedImages[frame].RasterBits);
        }
    }
    setThroughputCounters(state, pixels, animatedGif().size());
}
BENCHMARK(BM_giflibSlurpAnimated)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
