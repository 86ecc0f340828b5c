#pragma once

#include "ui/runtime/control.h"

#include <QString>

#include <optional>

class QMimeData;

namespace tessvane::program {

// The file a drag offers: the first of its URLs that names a regular file on this machine
// (through symbolic links) whose full path fits the dialog's name, as that full path. None for
// anything else: no URLs, only folders, devices, FIFOs or files that are gone, remote URLs,
// relative ones.
[[nodiscard]] std::optional<QString> offeredFile(const QMimeData* data);

// Whether a file starts as a picture of a kind the boxes show, judged from its first bytes the
// way decoding recognises them. Only those few bytes are read, only from a regular file, and
// never by waiting; a file that cannot be read whole (held by a writer, unreadable, empty) is
// none.
[[nodiscard]] bool startsAsPicture(const QString& path);

// The file a drag offers as a picture: the offered file when it starts as a picture. None for
// anything else; the files after the offered one are not looked at.
[[nodiscard]] std::optional<QString> droppablePictureFile(const QMimeData* data);

// Lets a picture file from another program be dropped on the box, the label over it included:
// the drop loads it as if it had been confirmed in the open-file dialog. A drag offering no
// picture file is refused and changes nothing, and so is any drag while a modal dialog or
// message box is up.
void acceptDroppedPictures(ui::Control& box);

}  // namespace tessvane::program
