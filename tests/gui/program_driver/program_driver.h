#pragma once

// Loads the program's window in-process, as start-up does, so GUI tests can drive it.

#include "base/byte_buffer.h"
#include "program/main_window_template.h"
#include "ui/runtime/control.h"
#include "ui/runtime/runtime.h"
#include "ui/runtime/template_format.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace tessvane::testing {

// Registers the control kinds, installs the event dispatch and loads the window from the
// template with the given handlers (the program's own by default); waits until it is exposed
// and what showing it asked for is done.
ui::Control& loadProgramWindow(const ui::HandlerTable& handlers = {},
                               const ui::WindowTemplate& windowTemplate = program::mainWindowTemplate());

// Closes the window, lets it be destroyed and ends the run.
void closeProgramWindow();

[[nodiscard]] ui::Control& control(ui::ControlId id);

// What the window shows now, in client coordinates.
[[nodiscard]] QImage grabProgramWindow();

// What the screen shows of a control: the window's pixels as the platform holds them, whatever
// lies over the control included.
[[nodiscard]] QImage controlOnScreen(ui::ControlId id);

// Clicks a control with the left button where a person would, by default inside a button's
// face, through the window as real input arrives.
void click(ui::ControlId id, QPoint local = {50, 20});

// A point of a control in the window's client coordinates.
[[nodiscard]] QPoint inWindow(ui::ControlId id, QPoint local);

// The bytes a picture box keeps.
[[nodiscard]] ByteBuffer boxBytes(ui::ControlId box);

// The file name the open-file dialog holds.
[[nodiscard]] QString dialogFileName();

}  // namespace tessvane::testing
