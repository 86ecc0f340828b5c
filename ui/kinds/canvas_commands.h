#pragma once

// The canvas's commands for the handlers, beside the shell's getProperty: pictures are decoded
// into the picture registry by handle, and a canvas is named by its window and control
// identifiers.

#include "base/byte_buffer.h"
#include "ui/runtime/identifiers.h"
#include "ui/kinds/picture_registry.h"

#include <QImage>

#include <cstdint>

namespace tessvane::ui {

// Registers the picture the bytes hold, decoded afresh (a JPEG when it is drawn, for the size
// it is drawn at); 0 for no bytes or no picture.
[[nodiscard]] PictureHandle loadPicture(ByteSpan bytes);

// Draws the registered picture into the rectangle x, y, width, height of the canvas; nothing
// when the registry does not hold it (0 included) or the control is no canvas.
void drawOnCanvas(ui::WindowId window, ui::ControlId canvas, PictureHandle picture, std::int32_t x, std::int32_t y,
                  std::int32_t width, std::int32_t height);

// Frees a registered picture; a handle the registry does not hold is ignored.
void releasePicture(PictureHandle picture);

// A copy of what a snapshot reads of the canvas (its shown pixels, or with autoRedraw on its kept
// copy); a null image when the control is no canvas.
[[nodiscard]] QImage canvasPixels(ui::WindowId window, ui::ControlId canvas);

}  // namespace tessvane::ui
