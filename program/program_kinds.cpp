/*
 * Copies the runtime's table of control kinds and swaps hooks in the copy. The picture box gets a
 * new maker and a new accessibility hook. The drawing panel gets a new accessibility hook. Every
 * other entry keeps what the runtime gave it.
 */
#include "program/program_kinds.h"

#include "program/canvas_accessibility.h"
#include "program/picture_accessibility.h"
#include "program/picture_drop.h"
#include "ui/kinds/control_kinds.h"

#include <iterator>

namespace tessvane::program {
namespace {

// Builds the box with the runtime's own maker, then adds drop handling to the control it returns.
ui::Control* makePictureBox(const ui::ControlRecord& record, ui::WindowId window, QWidget* parent) {
    ui::Control* box = ui::picbox::make(record, window, parent);
    acceptDroppedPictures(*box);
    return box;
}

}  // namespace

std::vector<ui::KindEntry> programKinds() {
    // A copy, so the runtime's own table is left as it is.
    std::vector<ui::KindEntry> kinds(std::begin(ui::kControlKinds), std::end(ui::kControlKinds));
    for (ui::KindEntry& entry : kinds) {
        if (entry.kind == ui::picbox::kind) {
            entry.make = &makePictureBox;
            entry.accessible = &accessiblePictureBox;
        } else if (entry.kind == ui::drawpanel::kind) {
            entry.accessible = &accessibleCanvas;
        }
    }
    return kinds;
}

}  // namespace tessvane::program
