#include "app/handler_table.h"
#include "app/session_platform.h"
#include "app/start_up.h"
#include "platform/plain_style.h"
#include "ui/control_ids.h"
#include "ui/window_template.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    tessvane::app::chooseSessionPlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessvane"));
    QApplication::setDesktopFileName(QStringLiteral("tessvane"));
    // The plain look the visual style switches back to, the same on every desktop.
    tessvane::platform::usePlainStyle();
    return tessvane::app::startUp(tessvane::ui::mainWindowTemplate(), tessvane::ui::kMainWindow,
                                  &tessvane::app::programHandler);
}
