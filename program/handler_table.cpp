/*
 * Resolves the handler names the window template binds into event handlers, each wrapping one
 * argument-less program routine; any other name yields an empty handler.
 */
#include "program/handler_table.h"

#include "program/apply_visual_style.h"
#include "program/export_picture.h"
#include "program/load_picture_handlers.h"
#include "program/merge_pictures.h"

namespace tessvane::program {
namespace {

// The handlers take no arguments and return nothing: the control handles the input as usual.
ui::EventHandler plain(void (*routine)()) {
    // The routine pointer is copied into the closure, and the event's arguments are ignored.
    return [routine](const ui::EventArgs&) {
        routine();
        return ui::EventResult::deliver;
    };
}

}  // namespace

ui::EventHandler programHandler(ui::HandlerName name) {
    if (name == handler::applyVisualStyle) {
        return plain(&applyVisualStyle);
    }
    if (name == handler::mergePictures) {
        return plain(&mergePictures);
    }
    if (name == handler::exportPicture) {
        return plain(&exportPicture);
    }
    if (name == handler::loadLargePicture) {
        return plain(&loadLargePicture);
    }
    if (name == handler::loadSmallPicture) {
        return plain(&loadSmallPicture);
    }
    // An empty handler tells the caller that the name is not one of the program's.
    return {};
}

}  // namespace tessvane::program
