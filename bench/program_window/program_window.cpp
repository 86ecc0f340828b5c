/*
 * Loads the program's window once per process and runs the benchmarks that drive it.
 * loadProgramWindowOnce registers the control kinds, loads the template and window, handles
 * pending events, then marks itself done; runProgramWindowBenchmarks picks the platform before the
 * application exists.
 */
#include "bench/program_window/program_window.h"
#include "program/main_window_ids.h"

#include "program/handler_table.h"
#include "program/start_up.h"
#include "program/main_window_template.h"
#include "ui/runtime/identifiers.h"
#include "ui/runtime/runtime.h"
#include "ui/runtime/template_format.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace tessvane::bench {

void loadProgramWindowOnce() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    program::registerControlKinds();
    if (!ui::loadTemplate(program::mainWindowTemplate(), &program::programHandler) ||
        !ui::loadWindow(program::kMainWindow)) {
        std::fprintf(stderr, "the program's window did not load\n");
        // Exiting rather than returning means a later call never retries a failed load.
        std::exit(1);
    }
    QApplication::processEvents();
    loaded = true;
}

int runProgramWindowBenchmarks(int argc, char** argv) {
    // Qt reads the platform when QApplication is built, so this must come first; a value already
    // set, such as xcb, is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ui::endRun();
    return 0;
}

}  // namespace tessvane::bench
