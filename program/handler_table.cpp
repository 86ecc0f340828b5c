#include "program/handler_table.h"

#include "program/apply_visual_style.h"
#include "program/merge_pictures.h"
#include "program/export_picture.h"
#include "program/load_picture_handlers.h"

namespace tessvane::program {
namespace {

// The handlers take no arguments and return nothing: the control handles the input as usual.
ui::EventHandler plain(void (*routine)()) {
    return [routine](const ui::EventArgs&) {
        routine();
        return ui::EventResult::deliver;
    };
}

}  // namespace

ui::EventHandler programHandler(ui::HandlerName name) {
    switch (name) {
        case ui::HandlerName::applyVisualStyle:
            return plain(&applyVisualStyle);
        case ui::HandlerName::mergePictures:
            return plain(&program::mergePictures);
        case ui::HandlerName::exportPicture:
            return plain(&program::exportPicture);
        case ui::HandlerName::loadLargePicture:
            return plain(&program::loadLargePicture);
        case ui::HandlerName::loadSmallPicture:
            return plain(&program::loadSmallPicture);
    }
    return {};
}

}  // namespace tessvane::program
