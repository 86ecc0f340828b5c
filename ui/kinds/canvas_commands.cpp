#include "ui/kinds/canvas_commands.h"

#include "image/render/sized_picture.h"
#include "ui/kinds/draw_panel.h"
#include "ui/runtime/runtime.h"

#include <optional>
#include <utility>

namespace tessvane::ui {
namespace {

// The first picture of a run arranges for the end of that run to release whatever is still
// registered; the arrangement is made again in a later run.
void releaseRegistryAtEndOfRun() {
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
    return qobject_cast<DrawPanel*>(&ui::requireControl(window, canvas));
}

}  // namespace

PictureHandle loadPicture(ByteSpan bytes) {
    if (bytes.empty()) {
        return kNoPicture;
    }
    // A JPEG is decoded when it is drawn, for the size it is drawn at, and a BMP, a PCX file or a
    // still GIF drawn straight from its rows, all from a copy of the bytes held with the picture;
    // their headers are read now, with every check a decode makes before its pixels. Every other
    // kind is decoded now and needs no bytes kept.
    ByteBuffer kept(bytes.begin(), bytes.end());
    decode::DecodeResult<render::SizedPicture> picture = render::SizedPicture::open(kept);
    if (!picture) {
        return kNoPicture;
    }
    if (!picture->readsItsBytes()) {
        kept = ByteBuffer();
    }
    releaseRegistryAtEndOfRun();
    return pictureRegistry().registerPicture(std::move(kept), std::move(picture).value());
}

void drawOnCanvas(ui::WindowId window, ui::ControlId canvas, PictureHandle picture, std::int32_t x, std::int32_t y,
                  std::int32_t width, std::int32_t height) {
    DrawPanel* panel = findCanvas(window, canvas);
    const render::SizedPicture* decoded = pictureRegistry().find(picture);
    if (panel == nullptr || decoded == nullptr) {
        return;
    }
    panel->paintPicture(*decoded, x, y, width, height);
}

void releasePicture(PictureHandle picture) { pictureRegistry().release(picture); }

QImage canvasPixels(ui::WindowId window, ui::ControlId canvas) {
    const DrawPanel* panel = findCanvas(window, canvas);
    return panel != nullptr ? panel->content().copy() : QImage();
}

}  // namespace tessvane::ui
