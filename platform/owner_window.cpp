#include "platform/owner_window.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace tessvane::platform {
namespace {

[[nodiscard]] bool isMainWindow(const QWidget* widget) {
    return widget != nullptr && widget->isVisible() && widget->windowType() == Qt::Window;
}

[[nodiscard]] QWidget* ownerOf(const QWidget& dialog) {
    if (dialog.parentWidget() != nullptr) {
        return dialog.parentWidget()->window();
    }
    if (QWidget* active = QApplication::activeWindow(); isMainWindow(active)) {
        return active;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != &dialog && isMainWindow(widget)) {
            return widget;
        }
    }
    return nullptr;
}

}  // namespace

void tieToOwnerWindow(QWidget& dialog) {
    QWidget* owner = ownerOf(dialog);
    if (owner == nullptr || owner == &dialog) {
        return;
    }
    // Without a transient parent, Qt names an unmapped window of its own on X11, which no window
    // manager takes for a window of the program. Both native windows exist from here on, and
    // the tie is read when the dialog is shown.
    dialog.winId();
    owner->winId();
    dialog.windowHandle()->setTransientParent(owner->windowHandle());
}

}  // namespace tessvane::platform
