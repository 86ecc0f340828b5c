// A picture decoded for the rectangle it is drawn into, against the full decode, side by side
// on the benchmark photos (baseline and progressive, 24 megapixels), the 268-megapixel flat
// JPEG, and the large BMP, PCX and GIF files. BM_fullDecode is decodePicture; BM_fullDecodeAndDraw
// adds the exact area mean into the rectangle, as drawing a fully decoded picture does;
// BM_sizedDecodeAndDraw opens the picture with SizedPicture and resamples it into the
// rectangle, which decodes a JPEG at a reduced scale and a BMP, a PCX file or a still GIF row by
// row. Each
// reports peak_MiB, the most memory it took beyond what the process held before, and the sized
// path how far its pixels lie from the full decode drawn the same way: most_levels (per
// channel) and mean_levels.

#include "bench/bench_inputs.h"
#include "bench/measure_peak.h"
#include "image/decode/decode_picture.h"
#include "image/render/resample_picture.h"
#include "image/render/sized_picture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

using namespace tessvane;

enum class Work { fullDecode, fullDecodeAndDraw, sizedDecodeAndDraw };

struct Target {
    std::int32_t width;
    std::int32_t height;
};

// The rectangle drawn into by the sized or the full path; false when nothing could be drawn.
bool drawn(const ByteBuffer& bytes, Work work, Target target, std::vector<std::uint32_t>& out) {
    const render::PixelArea whole{.width = target.width, .height = target.height};
    const auto stride = static_cast<std::size_t>(target.width);
    if (work == Work::sizedDecodeAndDraw) {
        const auto picture = render::SizedPicture::open(bytes);
        return picture && picture->resample({}, target.width, target.height, whole, out, stride);
    }
    const auto picture = decode::decodePicture(bytes);
    if (!picture) {
        return false;
    }
    if (work == Work::fullDecodeAndDraw) {
        return render::resamplePicture(*picture, {}, target.width, target.height, whole, out, stride);
    }
    benchmark::DoNotOptimize(picture->pixels);
    return true;
}

void run(benchmark::State& state, const ByteBuffer& bytes, Work work, Target target) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(target.width * target.height));
    bench::measurePeak(state, [&] {
        if (!drawn(bytes, work, target, out)) {
            state.SkipWithError("the picture did not decode");
            return false;
        }
        benchmark::DoNotOptimize(out.data());
        return true;
    });
    if (work == Work::sizedDecodeAndDraw && !state.error_occurred()) {
        // Outside the timing: the full decode drawn the same way, channel by channel.
        std::vector<std::uint32_t> full(out.size());
        if (!drawn(bytes, Work::fullDecodeAndDraw, target, full)) {
            return;
        }
        int most = 0;
        double total = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            for (const int shift : {0, 8, 16}) {
                const int levels =
                    std::abs(static_cast<int>((out[i] >> shift) & 0xFF) - static_cast<int>((full[i] >> shift) & 0xFF));
                most = std::max(most, levels);
                total += levels;
            }
        }
        state.counters["most_levels"] = most;
        state.counters["mean_levels"] = total / (3.0 * static_cast<double>(out.size()));
    }
}

void registerFile(const char* name, std::initializer_list<Target> targets) {
    // A deque keeps each file where it is while more are added.
    static std::deque<ByteBuffer> kept;
    kept.push_back(bench::benchInput(name));
    const ByteBuffer* bytes = &kept.back();
    const std::string file(name);
    benchmark::RegisterBenchmark(("BM_fullDecode/" + file).c_str(),
                                 [bytes](benchmark::State& state) {
                                     run(state, *bytes, Work::fullDecode, {1, 1});
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (const Target target : targets) {
        const std::string size = std::to_string(target.width) + "x" + std::to_string(target.height);
        benchmark::RegisterBenchmark(
            ("BM_fullDecodeAndDraw/" + file + "/" + size).c_str(),
            [bytes, target](benchmark::State& state) { run(state, *bytes, Work::fullDecodeAndDraw, target); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(
            ("BM_sizedDecodeAndDraw/" + file + "/" + size).c_str(),
            [bytes, target](benchmark::State& state) { run(state, *bytes, Work::sizedDecodeAndDraw, target); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The boxes' and the canvas's rectangles, and 图片框1 at a pixel ratio of 2.
    registerFile("large.jpg", {{100, 100}, {30, 45}, {200, 200}});
    registerFile("large_progressive.jpg", {{100, 100}, {30, 45}});
    registerFile("huge_flat.jpg", {{100, 100}});
    // Drawn straight from the file's rows, or from rows decoded one by one.
    registerFile("large.bmp", {{100, 100}});
    registerFile("large.pcx", {{100, 100}});
    registerFile("large.gif", {{100, 100}});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
