// A 24-megapixel photo chosen for 图片框1: the decode alone, against setting the bytes as the
// box's picture and painting the box once, which decodes them, places the picture over the
// 100 × 100 box and paints it. The two should stay close: placing shrinks the whole picture
// once, and that must not cost much beside the decode. A repaint with nothing changed only
// copies the placed image, so it is timed too; it must not grow with the picture.
// Runs on Qt's offscreen platform unless another one is asked for.

#include "bench/bench_inputs.h"
#include "bench/program_window/program_window.h"
#include "image/decode/decode_picture.h"
#include "program/control_ids.h"
#include "program/merge_pictures.h"
#include "ui/control_ids.h"
#include "ui/pic_box.h"
#include "ui/properties/picbox_properties.h"
#include "ui/runtime.h"
#include "ui/shell.h"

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

void BM_decodeLargeJpeg(benchmark::State& state) {
    const ByteBuffer& bytes = largeJpeg();
    for (auto _ : state) {
        auto picture = decode::decodePicture(bytes);
        if (!picture) {
            state.SkipWithError("large.jpg did not decode");
            return;
        }
        benchmark::DoNotOptimize(picture->pixels);
    }
}
BENCHMARK(BM_decodeLargeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// Set as the picture of 图片框1, then painted once, as the user would see it.
void BM_setAndShowLargeJpeg(benchmark::State& state) {
    bench::loadProgramWindowOnce();
    const ByteBuffer& bytes = largeJpeg();
    ui::PicBox& box = largeBox();
    for (auto _ : state) {
        setLargePicture(bytes);
        benchmark::DoNotOptimize(box.grab());
    }
    if (box.showing() != ui::PicBox::Showing::picture) {
        state.SkipWithError("the box shows no picture");
    }
    setLargePicture({});
}
BENCHMARK(BM_setAndShowLargeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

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
