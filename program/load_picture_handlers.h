#pragma once

#include "ui/runtime/identifiers.h"

#include <string_view>

namespace tessvane::program {

// Double-click on the label over the large box: choose a file and make it that box's picture.
void loadLargePicture();

// The same for the small box.
void loadSmallPicture();

// A file dropped on a box counts as confirmed in the dialog, and the load goes on from there as
// it does after the dialog. path is the file's full path (UTF-8); false, with nothing changed,
// when the dialog could not have confirmed it.
bool loadDroppedPicture(ui::ControlId box, std::string_view path);

}  // namespace tessvane::program
