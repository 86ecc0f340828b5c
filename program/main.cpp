#include "platform/plain_style.h"
#include "program/control_ids.h"
#include "program/handler_table.h"
#include "program/session_platform.h"
#include "program/start_up.h"
#include "ui/control_ids.h"
#include "ui/window_template.h"

#include "program/window_template.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    tessvane::program::chooseSessionPlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessvane"));
    QApplication::setDesktopFileName(QStringLiteral("tessvane"));
    // The plain look the visual style switches back to, the same on every desktop.
    tessvane::platform::usePlainStyle();
    return tessvane::program::startUp(tessvane::program::mainWindowTemplate(), tessvane::program::kMainWindow,
                                      &tessvane::program::programHandler);
}
