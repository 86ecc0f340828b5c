#include "program/load_picture_handlers.h"

#include "files/read_whole_file.h"
#include "program/main_window_ids.h"
#include "ui/kinds/common_dlg_commands.h"
#include "ui/kinds/common_dlg_kind.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/shell.h"

#include <string>
#include <utility>

namespace tessvane::program {
namespace {

// The loads share the one dialog component, so the name confirmed last, for either box and by
// either way, is the name read when the dialog is cancelled. This is what follows the dialog:
// read the file it names and make the bytes the box's picture.
void loadNamedFileInto(ui::ControlId box) {
    ByteBuffer bytes;
    {
        const std::string name = ui::getProperty(kMainWindow, kFileDialog, ui::commondlg::fileName);
        bytes = files::readWholeFile(name);
    }  // the name is released here, before the box gets the bytes

    // An empty buffer too: a failed read leaves the box without a picture.
    ui::setProperty(kMainWindow, box, ui::picbox::picture, std::move(bytes));
}

void loadPictureInto(ui::ControlId box) {
    // The dialog's own answer is not looked at: a cancelled dialog leaves the name it had.
    ui::openDialog(kMainWindow, kFileDialog);
    loadNamedFileInto(box);
}

}  // namespace

void loadLargePicture() { loadPictureInto(kLargePictureBox); }

void loadSmallPicture() { loadPictureInto(kSmallPictureBox); }

bool loadDroppedPicture(ui::ControlId box, std::string_view path) {
    if (!ui::confirmDialogFile(kMainWindow, kFileDialog, path)) {
        return false;
    }
    loadNamedFileInto(box);
    return true;
}

}  // namespace tessvane::program
