#include "style/set_visual_style.h"

#include "platform/plain_style.h"
#include "style/style_scheme.h"
#include "style/visual_style.h"

#include <QApplication>
#include <QThread>

#include <memory>
#include <optional>

namespace tessvane::style {

namespace {

[[nodiscard]] QApplication* guiApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

// Back to the plain look. QApplication::setStyle unpolishes every widget with the styled look, polishes it
// with the plain one, sends each a style change and schedules a repaint of each.
void switchOff() {
    QStyle* current = QApplication::style();
    const bool plainAlready = qobject_cast<VisualStyle*>(current) == nullptr &&
                              current->name().compare(platform::plainStyleName(), Qt::CaseInsensitive) == 0;
    if (!plainAlready) {
        platform::usePlainStyle();
    }
}

}  // namespace

bool setVisualStyle(int scheme) {
    // The style covers the widgets of the user-interface thread only; anywhere else nothing changes.
    QApplication* application = guiApplication();
    if (application == nullptr || QThread::currentThread() != application->thread()) {
        return false;
    }
    const std::optional<StyleScheme> wanted = styleSchemeFromNumber(scheme);
    if (!wanted) {
        switchOff();
        return false;
    }
    // Setting the new style unpolishes every widget with the old one first, so this one call switches the
    // old look off and the new one on, with a single repaint. The application takes the style over.
    auto style = std::make_unique<VisualStyle>(*wanted);
    QApplication::setStyle(style.release());
    return currentVisualScheme() == scheme;
}

int currentVisualScheme() {
    if (guiApplication() == nullptr) {
        return 0;
    }
    const auto* style = qobject_cast<const VisualStyle*>(QApplication::style());
    return style == nullptr ? 0 : static_cast<int>(style->scheme());
}

}  // namespace tessvane::style
