#include "ui/runtime/repaint_keeping_contents.h"

#include <QScopedValueRollback>

namespace tessvane::ui {
namespace {

// Widgets live on the GUI thread alone, and QWidget::repaint paints before it returns, so a flag
// set around it marks exactly the paints it makes.
bool g_keepingContents = false;

}  // namespace

void repaintKeepingContents(QWidget& widget) {
    const QScopedValueRollback keeping(g_keepingContents, true);
    widget.repaint();
}

bool repaintKeepsContents() noexcept { return g_keepingContents; }

}  // namespace tessvane::ui
