#pragma once

// A common dialog's commands for the handlers, beside the shell's getProperty and setProperty: a
// common dialog is named by its window and control identifiers.

#include "ui/runtime/identifiers.h"

#include <string_view>

namespace tessvane::ui {

// Runs the dialog of a common-dialog control as its properties say; true when the user
// confirmed a file.
bool openDialog(WindowId window, ControlId control);

// Does to a common-dialog control what confirming the file named by path (UTF-8) in its dialog
// does, without showing the dialog: fileName becomes the file's full path and the current
// folder follows as the control's properties say. False, with nothing changed, when the
// control runs no file dialog or the path does not fit its name.
bool confirmDialogFile(WindowId window, ControlId control, std::string_view path);

}  // namespace tessvane::ui
