#pragma once

#include "ui/control.h"

#include <QString>

#include <optional>

class QMimeData;

namespace tessvane::program {

// The file a drag offers as a picture: the first of its URLs that names a regular file on this
// machine (through symbolic links) whose full path fits the dialog's name, as that full path.
// None for anything else: no URLs, only folders, devices, FIFOs or files that are gone, remote
// URLs, relative ones.
[[nodiscard]] std::optional<QString> droppablePictureFile(const QMimeData* data);

// Lets a file from another program be dropped on the box, the label over it included: the drop
// loads it as if it had been confirmed in the open-file dialog. A drag offering no droppable
// file is refused, and so is any drag while a modal dialog or message box is up.
void acceptDroppedPictures(ui::Control& box);

}  // namespace tessvane::program
