#include "platform/font_configuration_load.h"
#include "platform/plain_style.h"
#include "program/main_window_ids.h"
#include "program/handler_table.h"
#include "program/session_platform.h"
#include "program/start_up.h"
#include "ui/runtime/identifiers.h"
#include "ui/runtime/template_format.h"

#include "program/main_window_template.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLatin1String>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    tessvane::program::chooseSessionPlatform();
    tessvane::platform::startLoadingFontConfiguration();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessvane"));
    QApplication::setDesktopFileName(QStringLiteral("tessvane"));
    // The plain look the visual style switches back to, the same on every desktop.
    tessvane::platform::usePlainStyle();
    const int status = tessvane::program::startUp(tessvane::program::mainWindowTemplate(),
                                                  tessvane::program::kMainWindow, &tessvane::program::programHandler);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Taking the Wayland connection down can hang for good: the toolkit waits for its
        // event thread, which can be waiting in turn for a read that another of its threads
        // prepared and will never make, most often when the machine is loaded. The run is over
        // and nothing of the program needs its destructors any more, so the process ends here
        // and the compositor sees the connection close.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
