#include "program/control_ids.h"
#include "program/merge_pictures.h"

#include "base/byte_buffer.h"
#include "ui/canvas_commands.h"
#include "platform/busy_cursor.h"
#include "ui/properties/common_properties.h"
#include "ui/properties/picbox_properties.h"
#include "ui/shell.h"

#include <cstdint>
#include <utility>
#include <variant>

namespace tessvane::program {
namespace {

// The small picture's fixed place on the canvas: columns 68 to 97, rows 55 to 99.
constexpr std::int32_t kSmallLeft = 68;
constexpr std::int32_t kSmallTop = 55;
constexpr std::int32_t kSmallWidth = 30;
constexpr std::int32_t kSmallHeight = 45;

// A picture box's stored bytes; no bytes when it holds none.
ByteBuffer pictureBytes(ui::ControlId box) {
    ui::PropertyValue value = ui::getProperty(program::kMainWindow, box, ui::picbox::picture);
    if (auto* bytes = std::get_if<ByteBuffer>(&value)) {
        return std::move(*bytes);
    }
    return {};
}

std::int32_t integerOf(const ui::PropertyValue& value) {
    const auto* number = std::get_if<std::int32_t>(&value);
    return number != nullptr ? *number : 0;
}

// Decodes a box's picture afresh; its copy of the bytes is gone when this returns.
ui::PictureHandle loadBoxPicture(ui::ControlId box) { return ui::loadPicture(pictureBytes(box)); }

}  // namespace

void mergePictures() {
    // Two decodes and two stretches on the user-interface thread.
    const platform::BusyCursor busy;
    const ui::PictureHandle large = loadBoxPicture(program::kLargePictureBox);
    // The large box's size is read after its picture has been decoded, as the box is now.
    const std::int32_t width = integerOf(ui::getProperty(program::kMainWindow, program::kLargePictureBox, ui::common::width));
    const std::int32_t height = integerOf(ui::getProperty(program::kMainWindow, program::kLargePictureBox, ui::common::height));
    ui::drawOnCanvas(program::kMainWindow, program::kCanvas, large, 0, 0, width, height);

    const ui::PictureHandle small = loadBoxPicture(program::kSmallPictureBox);
    ui::drawOnCanvas(program::kMainWindow, program::kCanvas, small, kSmallLeft, kSmallTop, kSmallWidth, kSmallHeight);

    // Each merge uses its pictures for its own two draws only; releasing them now keeps the
    // memory flat however often the user merges.
    ui::releasePicture(large);
    ui::releasePicture(small);
}

}  // namespace tessvane::program
