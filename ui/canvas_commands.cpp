/*
 * Loads encoded pictures into the shared picture registry as handles and draws them onto canvas
 * controls. It also releases handles and copies out a canvas's pixels. Every successful load also
 * makes sure the registry is emptied when the current run ends. Each failure path returns
 * kNoPicture, does nothing, or gives an empty image, and none of them throws from this code.
 */
#include "ui/canvas_commands.h"

#include "image/decode/decode_picture.h"
#include "ui/draw_panel.h"
#include "ui/runtime.h"

#include <optional>
#include <utility>

namespace tessvane::ui {
namespace {

// The first picture of a run arranges for the end of that run to release whatever is still
// registered; the arrangement is made again in a later run.
void releaseRegistryAtEndOfRun() {
    // The flag lets the end-of-run callback be registered only once per run. The callback clears
    // it, so the first load of the next run registers it again.
    static bool arranged = false;
    if (arranged) {
        return;
    }
    ui::atEndOfRun([] {
        pictureRegistry().releaseAll();
        arranged = false;
    });
    arranged = true;
}

DrawPanel* findCanvas(ui::WindowId window, ui::ControlId canvas) {
    // Null when the control exists but is not a DrawPanel.
    return qobject_cast<DrawPanel*>(&ui::requireControl(window, canvas));
}

}  // namespace

PictureHandle loadPicture(ByteSpan bytes) {
    // Empty or undecodable bytes give kNoPicture, and no end-of-run release is arranged.
    if (bytes.empty()) {
        return kNoPicture;
    }
    std::optional<decode::DecodedPicture> picture = decode::decodePicture(bytes);
    if (!picture) {
        return kNoPicture;
    }
    // The release is arranged before registering, so every picture that gets registered is covered
    // by it.
    releaseRegistryAtEndOfRun();
    return pictureRegistry().registerPicture(std::move(*picture));
}

void drawOnCanvas(ui::WindowId window, ui::ControlId canvas, PictureHandle picture, std::int32_t x, std::int32_t y,
                  std::int32_t width, std::int32_t height) {
    DrawPanel* panel = findCanvas(window, canvas);
    const decode::DecodedPicture* decoded = pictureRegistry().find(picture);
    // An unknown or released handle, or a control that is not a canvas, draws nothing.
    if (panel == nullptr || decoded == nullptr) {
        return;
    }
    panel->paintPicture(*decoded, x, y, width, height);
}

void releasePicture(PictureHandle picture) { pictureRegistry().release(picture); }

QImage canvasPixels(ui::WindowId window, ui::ControlId canvas) {
    const DrawPanel* panel = findCanvas(window, canvas);
    // copy() makes a deep copy, so later painting on the panel leaves the returned image
    // unchanged.
    return panel != nullptr ? panel->content().copy() : QImage();
}

}  // namespace tessvane::ui
