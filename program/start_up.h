#pragma once

#include "ui/runtime/runtime.h"
#include "ui/runtime/template_format.h"

namespace tessvane::program {

// The program's hooks around the run; the program has no globals, so both are empty.
void initGlobals();
void onEndOfRun();

// Hands the window runtime the kinds of this program's window (program_kinds.h) and has
// assistive tools ask those kinds how their controls show themselves.
void registerControlKinds();

// The whole run: the program's folder becomes the current directory, the template is loaded
// and its handlers bound, the window is loaded, the message loop runs, and the run ends.
// Returns the exit code: 0 after the window is closed. A fatal error never returns.
[[nodiscard]] int startUp(const ui::WindowTemplate& windowTemplate, ui::WindowId window,
                          const ui::HandlerTable& handlers);

}  // namespace tessvane::program
