#include "platform/plain_style.h"
#include "program/main_window_ids.h"
#include "program/handler_table.h"
#include "program/session_platform.h"
#include "program/start_up.h"
#include "ui/runtime/identifiers.h"
#include "ui/runtime/template_format.h"

#include "program/main_window_template.h"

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
