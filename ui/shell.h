#pragma once

// The shell's operations for the handlers: controls are addressed by window and control
// identifier and properties by number; every value handed out is a fresh copy.

#include "platform/message_box.h"
#include "ui/control_ids.h"
#include "ui/property_value.h"

#include <optional>
#include <string_view>

namespace tessvane::ui {

// A copy of the property's value. Addressing a window or control that is not loaded is a
// fatal error.
[[nodiscard]] PropertyValue getProperty(WindowId window, ControlId control, int number);

// Stores a copy of value and lets the control react (repaint, reload its picture).
void setProperty(WindowId window, ControlId control, int number, PropertyValue value);

// Runs the dialog of a common-dialog control as its properties say; true when the user
// confirmed a file.
bool openDialog(WindowId window, ControlId control);

// Does to a common-dialog control what confirming the file named by path (UTF-8) in its dialog
// does, without showing the dialog: fileName becomes the file's full path and the current
// folder follows as the control's properties say. False, with nothing changed, when the
// control runs no file dialog or the path does not fit its name.
bool confirmDialogFile(WindowId window, ControlId control, std::string_view path);

// A message box without an icon and with no owner that keeps every window of the program
// disabled until closed; gives the button that closed it. Button sets: 0 OK, 1 OK and Cancel,
// 2 Abort, Retry and Ignore, 3 Yes, No and Cancel, 4 Yes and No, 5 Retry and Cancel; any other
// number is 0. No caption gives "信息：".
[[nodiscard]] platform::MessageAnswer showMessageBox(std::string_view text, int buttons,
                                                     std::optional<std::string_view> caption = std::nullopt);

}  // namespace tessvane::ui
