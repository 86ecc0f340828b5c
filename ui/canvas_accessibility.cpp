/*
 * Exposes the drawing canvas to assistive tools. accessibleCanvas wraps a DrawPanel in
 * DrawPanelAccessible, which has a fixed name and describes what the panel currently shows. It
 * reads the panel's state each time it is asked.
 */
#include "ui/canvas_accessibility.h"

#include "ui/accessibility.h"
#include "ui/draw_panel.h"

namespace tessvane::ui {
namespace {

class DrawPanelAccessible : public ui::ControlAccessible {
public:
    explicit DrawPanelAccessible(DrawPanel& canvas) : ui::ControlAccessible(canvas, QAccessible::Canvas) {}

protected:
    [[nodiscard]] QString name() const override { return QStringLiteral("画板"); }

    // What it shows now: the canvas keeps nothing else.
    [[nodiscard]] QString description() const override {
        const auto& canvas = static_cast<const DrawPanel&>(control());
        // A panel that shows only its background gets the no-picture text. Otherwise the pixel
        // size is filled in: 640 by 480 gives "合成的图片，640 × 480".
        if (canvas.showsOnlyBackground()) {
            return QStringLiteral("无图片");
        }
        return QStringLiteral("合成的图片，%1 × %2")
            .arg(canvas.shownPixels().width())
            .arg(canvas.shownPixels().height());
    }
};

}  // namespace

QAccessibleInterface* accessibleCanvas(const QString&, QObject* object) {
    if (auto* canvas = qobject_cast<DrawPanel*>(object)) {
        return new DrawPanelAccessible(*canvas);
    }
    return nullptr;
}

}  // namespace tessvane::ui
