/*
 * Gives picture boxes an accessibility interface: a graphic whose name comes from which box it is,
 * whose description is read from what the box shows at that moment, and whose press action
 * double-clicks at the box's middle. accessiblePictureBox builds one only for PicBox controls.
 */
#include "program/picture_accessibility.h"

#include "image/decode/picture_formats.h"
#include "program/main_window_ids.h"
#include "ui/kinds/pic_box.h"
#include "ui/runtime/accessibility.h"
#include "ui/runtime/identifiers.h"

#include <optional>

namespace tessvane::program {
namespace {

// The boxes as the instructions call them.
[[nodiscard]] QString boxName(ui::ControlId box) {
    // Any box other than the two known ones falls back to a generic name.
    switch (box) {
        case kLargePictureBox:
            return QStringLiteral("大图");
        case kSmallPictureBox:
            return QStringLiteral("小图");
        default:
            return QStringLiteral("图片");
    }
}

[[nodiscard]] QString kindName(decode::PictureKind kind) { return QString::fromLatin1(decode::formatOf(kind).name); }

class PicBoxAccessible : public ui::ControlAccessible {
public:
    explicit PicBoxAccessible(ui::PicBox& box) : ui::ControlAccessible(box, QAccessible::Graphic) {}

protected:
    [[nodiscard]] QString name() const override { return boxName(control().controlId()); }

    // "JPEG 图片，100 × 100", "GIF 动画，8 × 6", or "无图片" when the box shows only its background.
    [[nodiscard]] QString description() const override {
        // The cast holds because accessiblePictureBox creates this interface only after
        // qobject_cast finds a PicBox.
        const auto& box = static_cast<const ui::PicBox&>(control());
        const std::optional<ui::PicBox::ShownPicture> shown = box.shownPicture();
        if (!shown) {
            return QStringLiteral("无图片");
        }
        // An animated GIF is called an animation; any other picture uses its format's name, with
        // the natural width and height either way.
        const QString what = box.showing() == ui::PicBox::Showing::animatedGif
                                 ? QStringLiteral("GIF 动画")
                                 : kindName(shown->kind) + QStringLiteral(" 图片");
        return QStringLiteral("%1，%2 × %3").arg(what).arg(shown->width).arg(shown->height);
    }

    // Where a person double-clicks: the middle of the box, which the label over it covers.
    [[nodiscard]] std::optional<PressTarget> pressTarget() const override {
        // The label the template lays over the box is the child found at its centre; with no child
        // there the box itself is pressed.
        QWidget* target = control().childAt(control().rect().center());
        return PressTarget{.target = target != nullptr ? target : &control(), .press = ui::Press::doubleClick};
    }
};

}  // namespace

QAccessibleInterface* accessiblePictureBox(ui::Control& control) {
    auto* box = qobject_cast<ui::PicBox*>(&control);
    return box != nullptr ? new PicBoxAccessible(*box) : nullptr;
}

}  // namespace tessvane::program
