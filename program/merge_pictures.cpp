#include "program/merge_pictures.h"

#include "base/byte_buffer.h"
#include "platform/busy_cursor.h"
#include "program/main_window_ids.h"
#include "ui/kinds/canvas_commands.h"
#include "ui/runtime/common_properties.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/shell.h"

#include <cstdint>

namespace tessvane::program {
namespace {

// The small picture's fixed place on the canvas: columns 68 to 97, rows 55 to 99.
constexpr std::int32_t kSmallLeft = 68;
constexpr std::int32_t kSmallTop = 55;
constexpr std::int32_t kSmallWidth = 30;
constexpr std::int32_t kSmallHeight = 45;

// Decodes a box's picture afresh; its copy of the bytes is gone when this returns.
ui::PictureHandle loadBoxPicture(ui::ControlId box) {
    return ui::loadPicture(ui::getProperty(kMainWindow, box, ui::picbox::picture));
}

}  // namespace

void mergePictures() {
    // Two decodes and two stretches on the user-interface thread.
    const platform::BusyCursor busy;
    const ui::PictureHandle large = loadBoxPicture(kLargePictureBox);
    // The large box's size is read after its picture has been decoded, as the box is now.
    const std::int32_t width = ui::getProperty(kMainWindow, kLargePictureBox, ui::common::width);
    const std::int32_t height = ui::getProperty(kMainWindow, kLargePictureBox, ui::common::height);
    ui::drawOnCanvas(kMainWindow, kCanvas, large, 0, 0, width, height);

    const ui::PictureHandle small = loadBoxPicture(kSmallPictureBox);
    ui::drawOnCanvas(kMainWindow, kCanvas, small, kSmallLeft, kSmallTop, kSmallWidth, kSmallHeight);

    // Each merge uses its pictures for its own two draws only; releasing them now keeps the
    // memory flat however often the user merges.
    ui::releasePicture(large);
    ui::releasePicture(small);
}

}  // namespace tessvane::program
