#pragma once

// The program's window for the benchmarks that drive it: loaded from its template with the
// program's own handlers, once for the whole run.

namespace tessvane::bench {

// Loads the window the first time it is called; ends the run with a message when it cannot.
void loadProgramWindowOnce();

}  // namespace tessvane::bench
