// The processor time an animated GIF costs while it plays: in 图片框1 of the program's window,
// against Qt's own QMovie playing the same file in a QLabel of the same size, side by side in
// one run. The two take turns in short slices (box, movie, movie, box, ...), only one of them
// playing at a time, so that a change of load on the machine during the run falls on both
// alike. Each slice starts its side afresh and lets it play a little before the measurement,
// so one-off work (decoding the first frame, starting the thread, the first paint) is not
// counted. The input is a 100 × 100 animation of 30 frames 1/10 s apart. Runs on Qt's
// offscreen platform unless another one is asked for.
//
// Counters: box_cpu_percent and qmovie_cpu_percent are the process's processor time (user and
// system, every thread) over the wall time of each side's slices; box_over_qmovie is their
// ratio, the figure to watch.

#include "bench/bench_inputs.h"
#include "bench/program_window/program_window.h"
#include "program/main_window_ids.h"
#include "ui/runtime/identifiers.h"
#include "ui/kinds/pic_box.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/runtime.h"
#include "ui/runtime/shell.h"

#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMovie>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <functional>

namespace {

using namespace tessvane;

// Box and movie each get this many measured slices per iteration.
constexpr int kSlicesEach = 4;
constexpr int kSliceMilliseconds = 1500;
// Played at the start of each slice before its measurement starts.
constexpr int kSettleMilliseconds = 400;

const ByteBuffer& smallAnimation() {
    static const ByteBuffer bytes = bench::benchInput("small_animated.gif");
    return bytes;
}

// The process's processor time so far, user and system, every thread.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void runEventLoop(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Processor and wall seconds summed over one side's slices.
struct Tally {
    double processor = 0;
    double wall = 0;

    [[nodiscard]] double percent() const { return wall > 0 ? 100 * processor / wall : 0; }
};

// Starts a side, lets it settle, measures one slice of it playing, then stops it.
void measureSlice(const std::function<void()>& start, const std::function<void()>& stop, Tally& tally) {
    start();
    runEventLoop(kSettleMilliseconds);
    const double before = processorSeconds();
    QElapsedTimer wall;
    wall.start();
    runEventLoop(kSliceMilliseconds);
    tally.processor += processorSeconds() - before;
    tally.wall += double(wall.nsecsElapsed()) / 1e9;
    stop();
}

void BM_animationAgainstQMovie(benchmark::State& state) {
    bench::loadProgramWindowOnce();

    QByteArray bytes(reinterpret_cast<const char*>(smallAnimation().data()),
                     static_cast<qsizetype>(smallAnimation().size()));
    QBuffer buffer(&bytes);
    QMovie movie(&buffer, "gif");
    QLabel label;
    label.resize(100, 100);
    label.setMovie(&movie);
    label.show();

    const auto startBox = [] {
        ui::setProperty(program::kMainWindow, program::kLargePictureBox, ui::picbox::picture, smallAnimation());
    };
    // Frames composed in the box's slices, read before each slice drops its animation.
    std::uint64_t boxFrames = 0;
    const auto stopBox = [&boxFrames] {
        const auto& box =
            dynamic_cast<const ui::PicBox&>(ui::requireControl(program::kMainWindow, program::kLargePictureBox));
        if (box.gifAnimation() != nullptr) {
            box.gifAnimation()->readFrame(
                [&](const animation::ComposedImage&, std::uint64_t frames) { boxFrames += frames; });
        }
        ui::setProperty(program::kMainWindow, program::kLargePictureBox, ui::picbox::picture, ByteBuffer{});
    };
    // Paused rather than stopped between slices: a stopped QMovie on a buffer does not start
    // reading it again.
    movie.start();
    movie.setPaused(true);
    const auto startMovie = [&movie] { movie.setPaused(false); };
    const auto stopMovie = [&movie] { movie.setPaused(true); };

    int movieFrames = 0;
    QObject::connect(&movie, &QMovie::frameChanged, [&movieFrames] { ++movieFrames; });
    for (auto _ : state) {
        Tally box;
        Tally qmovie;
        for (int slice = 0; slice < kSlicesEach; ++slice) {
            // Box first in even slices, movie first in odd ones, so neither always follows the other.
            if (slice % 2 == 0) {
                measureSlice(startBox, stopBox, box);
                measureSlice(startMovie, stopMovie, qmovie);
            } else {
                measureSlice(startMovie, stopMovie, qmovie);
                measureSlice(startBox, stopBox, box);
            }
        }
        state.SetIterationTime(box.wall + qmovie.wall);
        state.counters["box_cpu_percent"] = box.percent();
        state.counters["qmovie_cpu_percent"] = qmovie.percent();
        state.counters["box_frames"] = double(boxFrames);
        state.counters["qmovie_frames"] = movieFrames;
        state.counters["box_over_qmovie"] = qmovie.percent() > 0 ? box.percent() / qmovie.percent() : 0;
    }
}
BENCHMARK(BM_animationAgainstQMovie)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tessvane::bench::runProgramWindowBenchmarks(argc, argv); }
