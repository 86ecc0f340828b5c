/*
 * Builds the accessible interface for the drawing panel: accessibleCanvas casts a control to a
 * DrawPanel and wraps it in DrawPanelAccessible, which overrides the control's name and
 * description and reads the panel afresh on each query.
 */
#include "program/canvas_accessibility.h"

#include "ui/kinds/draw_panel.h"
#include "ui/runtime/accessibility.h"

namespace tessvane::program {
namespace {

class DrawPanelAccessible : public ui::ControlAccessible {
public:
    explicit DrawPanelAccessible(ui::DrawPanel& canvas) : ui::ControlAccessible(canvas, QAccessible::Canvas) {}

protected:
    [[nodiscard]] QString name() const override { return QStringLiteral("画板"); }

    // What it shows now: the canvas keeps nothing else.
    [[nodiscard]] QString description() const override {
        const auto& canvas = static_cast<const ui::DrawPanel&>(control());
        if (canvas.showsOnlyBackground()) {
            return QStringLiteral("无图片");
        }
        // A panel showing 640 by 480 pixels reads as 合成的图片，640 × 480; the width fills %1 and the
        // height %2.
        return QStringLiteral("合成的图片，%1 × %2")
            .arg(canvas.shownPixels().width())
            .arg(canvas.shownPixels().height());
    }
};

}  // namespace

QAccessibleInterface* accessibleCanvas(ui::Control& control) {
    // qobject_cast gives null for any control that is not a DrawPanel, so no interface is made for
    // it.
    auto* canvas = qobject_cast<ui::DrawPanel*>(&control);
    return canvas != nullptr ? new DrawPanelAccessible(*canvas) : nullptr;
}

}  // namespace tessvane::program
