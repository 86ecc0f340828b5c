// The processor time an animated GIF costs while it plays: in 图片框1 of the program's window,
// against Qt's own QMovie playing the same file in a QLabel of the same size, side by side in
// one run. Each plays for a second, then a few seconds more of wall time are measured with the
// event loop running; cpu_percent
// is the process's processor time (every thread) over that wall time. The input is a 100 × 100
// animation of 30 frames 1/10 s apart. Runs on Qt's offscreen platform unless another one is
// asked for.

#include "bench/bench_inputs.h"
#include "bench/program_window.h"
#include "ui/control_ids.h"
#include "ui/property_tables.h"
#include "ui/shell.h"

#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMovie>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

namespace {

using namespace tessvane;

constexpr int kPlayMilliseconds = 4000;
// Played before the measurement, so one-off work (fonts, the first paint, starting the
// animation) is not counted on either side.
constexpr int kWarmUpMilliseconds = 1000;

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
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop for kPlayMilliseconds and reports the processor time it took.
void playAndMeasure(benchmark::State& state) {
    runEventLoop(kWarmUpMilliseconds);
    for (auto _ : state) {
        const double before = processorSeconds();
        QElapsedTimer wall;
        wall.start();
        runEventLoop(kPlayMilliseconds);
        const double cpu = processorSeconds() - before;
        state.SetIterationTime(double(wall.elapsed()) / 1000);
        state.counters["cpu_percent"] = 100 * cpu / (double(wall.elapsed()) / 1000);
    }
}

void BM_animationInPictureBox(benchmark::State& state) {
    bench::loadProgramWindowOnce();
    ui::setProperty(ui::kMainWindow, ui::kLargePictureBox, ui::picbox_property::picture, smallAnimation());
    playAndMeasure(state);
    ui::setProperty(ui::kMainWindow, ui::kLargePictureBox, ui::picbox_property::picture, ByteBuffer{});
}
BENCHMARK(BM_animationInPictureBox)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_qmovieInLabel(benchmark::State& state) {
    QByteArray bytes(reinterpret_cast<const char*>(smallAnimation().data()),
                     static_cast<qsizetype>(smallAnimation().size()));
    QBuffer buffer(&bytes);
    QMovie movie(&buffer, "gif");
    QLabel label;
    label.resize(100, 100);
    label.setMovie(&movie);
    label.show();
    movie.start();
    playAndMeasure(state);
    movie.stop();
}
BENCHMARK(BM_qmovieInLabel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tessvane::bench::runProgramWindowBenchmarks(argc, argv); }
