// What a picture costs to decode and then draw into 100 × 100, as the merge draws the large
// picture: tiny files whose headers declare 268 million pixels, and 268-megapixel JPEGs (one
// complete, of one grey; the same cut in the middle of its data), each decoded alone and decoded
// then drawn. Besides the time, each reports the most memory it took beyond what the process held
// before (peak_MiB: the peak resident size, reset before each run, less the resident size then).
// Drawing goes through the resampler drawPicture uses, into a 100 × 100 buffer of pixels.

#include "bench/bench_inputs.h"
#include "image/decode/decode_picture.h"
#include "image/render/resample_picture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace tessvane;

// The files made by tests/fixtures/hostile/make_hostile.py.
ByteBuffer hostileInput(const char* name) {
    std::ifstream file(std::string(TESSVANE_HOSTILE_PICTURES) + "/" + name, std::ios::binary);
    return ByteBuffer(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A field of /proc/self/status in KiB, such as "VmHWM:" or "VmRSS:"; 0 when it cannot be read.
long statusKib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(std::string(field).size()));
        }
    }
    return 0;
}

// Resets the peak resident size to the resident size now (Linux 4.0 and later).
void resetPeak() {
    if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

enum class Work { decode, decodeAndDraw };

void run(benchmark::State& state, const ByteBuffer& bytes, Work work) {
    if (bytes.empty()) {
        state.SkipWithError("input missing: run bench/make_inputs.sh, and make_hostile.py in tests/fixtures/hostile");
        return;
    }
    std::vector<std::uint32_t> surface(100 * 100);
    long peakKib = 0;
    bool decoded = false;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        const long before = statusKib("VmRSS:");
        state.ResumeTiming();
        {
            auto picture = decode::decodePicture(bytes);
            decoded = picture.has_value();
            if (picture && work == Work::decodeAndDraw) {
                const render::PixelArea covered = render::coveredArea(*picture, 100, 100);
                if (!covered.empty()) {
                    benchmark::DoNotOptimize(render::resamplePicture(*picture, {}, 100, 100, covered, surface, 100));
                }
            }
            benchmark::DoNotOptimize(picture);
        }
        state.PauseTiming();
        peakKib = std::max(peakKib, statusKib("VmHWM:") - before);
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = static_cast<double>(peakKib) / 1024;
    state.counters["decoded"] = decoded ? 1 : 0;
}

void registerFile(const std::string& label, ByteBuffer (*load)(const char*), const char* name) {
    // A deque keeps each file where it is while more are added.
    static std::deque<ByteBuffer> kept;
    kept.push_back(load(name));
    const ByteBuffer* bytes = &kept.back();
    benchmark::RegisterBenchmark(("BM_decode/" + label).c_str(),
                                 [bytes](benchmark::State& state) { run(state, *bytes, Work::decode); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("BM_decodeAndDraw/" + label).c_str(),
                                 [bytes](benchmark::State& state) { run(state, *bytes, Work::decodeAndDraw); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

ByteBuffer benchInputOrNothing(const char* name) {
    std::ifstream file(std::string(TESSVANE_BENCH_INPUTS) + "/" + name, std::ios::binary);
    return ByteBuffer(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    registerFile("gif_1x1_on_16384_screen", hostileInput, "screen_16384.gif");
    registerFile("gif_16384_image_4_code_bytes", hostileInput, "image_16384.gif");
    registerFile("pcx8_16384_138_bytes", hostileInput, "pcx8_16384.pcx");
    registerFile("jpeg_16384_cut_after_64_bytes", hostileInput, "jpeg_16384_cut.jpg");
    registerFile("jpeg_65281x4096_5_kB", hostileInput, "jpeg_65281x4096.jpg");
    registerFile("jpeg_16384_flat_complete", benchInputOrNothing, "huge_flat.jpg");
    registerFile("jpeg_16384_flat_cut_in_half", benchInputOrNothing, "huge_cut.jpg");
    registerFile("jpeg_24_megapixel_photo", benchInputOrNothing, "large.jpg");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
