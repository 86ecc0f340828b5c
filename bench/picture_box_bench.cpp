// A 24-megapixel photo chosen for 图片框1: the full decode alone, against setting the bytes as
// the box's picture and painting the box once, which decodes the photo for the 100 × 100 box
// (at a reduced scale) and places it. A repaint with nothing changed only copies the placed
// image, so it is timed too; it must not grow with the picture. The same for the photo stored
// progressively and for the 268-megapixel flat JPEG, with the most memory each took beyond what
// the process held before (peak_MiB), and the pixels the box holds afterwards (held_KiB). The
// resident memory after a show is measured as the handler leaves it: the file read, set as the
// picture, shown, and the handler's copy released.
// Runs on Qt's offscreen platform unless another one is asked for.

#include "bench/bench_inputs.h"
#include "bench/measure_peak.h"
#include "bench/program_window/program_window.h"
#include "image/decode/decode_picture.h"
#include "program/main_window_ids.h"
#include "program/merge_pictures.h"
#include "ui/runtime/identifiers.h"
#include "ui/kinds/pic_box.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/runtime.h"
#include "ui/runtime/shell.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <variant>

namespace {

using namespace tessvane;

const ByteBuffer& largeJpeg() {
    static const ByteBuffer bytes = bench::benchInput("large.jpg");
    return bytes;
}

ui::PicBox& largeBox() {
    return dynamic_cast<ui::PicBox&>(ui::requireControl(program::kMainWindow, program::kLargePictureBox));
}

void setLargePicture(const ByteBuffer& bytes) {
    ui::setProperty(program::kMainWindow, program::kLargePictureBox, ui::picbox::picture, bytes);
}

const ByteBuffer& progressiveJpeg() {
    static const ByteBuffer bytes = bench::benchInput("large_progressive.jpg");
    return bytes;
}

const ByteBuffer& hugeFlatJpeg() {
    static const ByteBuffer bytes = bench::benchInput("huge_flat.jpg");
    return bytes;
}

void decodeWhole(benchmark::State& state, const ByteBuffer& bytes) {
    bench::measurePeak(state, [&] {
        auto picture = decode::decodePicture(bytes);
        if (!picture) {
            state.SkipWithError("the picture did not decode");
            return false;
        }
        benchmark::DoNotOptimize(picture->pixels);
        return true;
    });
}

// Set as the picture of 图片框1, then painted once, as the user would see it.
void setAndShow(benchmark::State& state, const ByteBuffer& bytes) {
    bench::loadProgramWindowOnce();
    ui::PicBox& box = largeBox();
    bench::measurePeak(state, [&] {
        setLargePicture(bytes);
        benchmark::DoNotOptimize(box.grab());
        return true;
    });
    if (box.showing() != ui::PicBox::Showing::picture) {
        state.SkipWithError("the box shows no picture");
    }
    state.counters["held_KiB"] = static_cast<double>(box.heldPixelBytes()) / 1024;
    setLargePicture({});
}

void BM_decodeLargeJpeg(benchmark::State& state) { decodeWhole(state, largeJpeg()); }
BENCHMARK(BM_decodeLargeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_setAndShowLargeJpeg(benchmark::State& state) { setAndShow(state, largeJpeg()); }
BENCHMARK(BM_setAndShowLargeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_decodeProgressiveJpeg(benchmark::State& state) { decodeWhole(state, progressiveJpeg()); }
BENCHMARK(BM_decodeProgressiveJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_setAndShowProgressiveJpeg(benchmark::State& state) { setAndShow(state, progressiveJpeg()); }
BENCHMARK(BM_setAndShowProgressiveJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_decodeHugeFlatJpeg(benchmark::State& state) { decodeWhole(state, hugeFlatJpeg()); }
BENCHMARK(BM_decodeHugeFlatJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_setAndShowHugeFlatJpeg(benchmark::State& state) { setAndShow(state, hugeFlatJpeg()); }
BENCHMARK(BM_setAndShowHugeFlatJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// The resident memory a show leaves behind, as loadLargePicture leaves it: the file read whole
// (as readWholeFile gives it), set as the picture, the box painted, the handler's copy released.
// beyond_read_MiB counts from the moment the file has been read, beyond_start_MiB from before
// it was read; the box keeps the file's bytes (file_MiB), so the latter holds them too.
void BM_residentAfterShowingLargeJpeg(benchmark::State& state) {
    bench::loadProgramWindowOnce();
    ui::PicBox& box = largeBox();
    double beyondRead = 0;
    double beyondStart = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setLargePicture({});
        QApplication::processEvents();
        const long start = bench::residentKib();
        ByteBuffer read = bench::benchInput("large.jpg");
        const long afterReading = bench::residentKib();
        state.ResumeTiming();
        setLargePicture(read);
        benchmark::DoNotOptimize(box.grab());
        ByteBuffer().swap(read);
        state.PauseTiming();
        QApplication::processEvents();
        const long after = bench::residentKib();
        beyondRead = static_cast<double>(after - afterReading) / 1024;
        beyondStart = static_cast<double>(after - start) / 1024;
        state.ResumeTiming();
    }
    state.counters["beyond_read_MiB"] = beyondRead;
    state.counters["beyond_start_MiB"] = beyondStart;
    state.counters["file_MiB"] = static_cast<double>(largeJpeg().size()) / (1024.0 * 1024.0);
    state.counters["held_KiB"] = static_cast<double>(box.heldPixelBytes()) / 1024;
    setLargePicture({});
}
BENCHMARK(BM_residentAfterShowingLargeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Painting 图片框1 again with nothing changed, the large photo in it against a small picture:
// both only draw what was placed when the picture was set, so they cost the same.
void BM_repaintUnchanged(benchmark::State& state) {
    bench::loadProgramWindowOnce();
    const bool large = state.range(0) == 1;
    // The small box's built-in picture stands in for a small one.
    const auto small = ui::getProperty(program::kMainWindow, program::kSmallPictureBox, ui::picbox::picture);
    setLargePicture(large ? largeJpeg() : small);
    ui::PicBox& box = largeBox();
    box.repaint();
    for (auto _ : state) {
        box.repaint();
    }
    if (box.showing() != ui::PicBox::Showing::picture) {
        state.SkipWithError("the box shows no picture");
    }
    setLargePicture({});
    state.SetLabel(large ? "6000 x 4000 photo" : "30 x 45 picture");
}
BENCHMARK(BM_repaintUnchanged)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// "合并" with the photo in 图片框1 and the built-in picture in 图片框2: both decoded afresh,
// the photo drawn straight from its pixels into the canvas's 100 × 100. Held against the
// decode alone.
void BM_mergeWithLargeJpeg(benchmark::State& state) {
    bench::loadProgramWindowOnce();
    setLargePicture(largeJpeg());
    for (auto _ : state) {
        program::mergePictures();
    }
    setLargePicture({});
}
BENCHMARK(BM_mergeWithLargeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return tessvane::bench::runProgramWindowBenchmarks(argc, argv); }
