#pragma once

// The program's window for the benchmarks that drive it: loaded from its template with the
// program's own handlers, once for the whole run.

namespace tessvane::bench {

// Loads the window the first time it is called; ends the run with a message when it cannot.
void loadProgramWindowOnce();

// The main of such a benchmark: an application on Qt's offscreen platform unless another one is
// asked for, the benchmarks given on the command line, then the end of the window's run.
int runProgramWindowBenchmarks(int argc, char** argv);

}  // namespace tessvane::bench
