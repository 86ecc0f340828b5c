#include "program/start_up.h"

#include "assets/assets.h"
#include "platform/default_font.h"
#include "platform/toolkit_translations.h"
#include "program/fail_fatally.h"
#include "program/program_icon.h"
#include "program/program_kinds.h"
#include "ui/runtime/accessibility.h"
#include "ui/runtime/event_dispatch.h"
#include "ui/runtime/fatal_error_hook.h"
#include "ui/runtime/kinds_in_use.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QIcon>

namespace tessvane::program {

void initGlobals() {}

void onEndOfRun() {}

void registerControlKinds() {
    ui::useControlKinds(programKinds());
    // Installed once however often this runs.
    QAccessible::installFactory(&ui::accessibleControl);
}

int startUp(const ui::WindowTemplate& windowTemplate, ui::WindowId window, const ui::HandlerTable& handlers) {
    ui::setFatalErrorHandler(&failFatally);
    // The file dialog and the message boxes speak the user's language from the first window on.
    platform::useToolkitTranslations();

    // Exported files are written by a relative name, so the run starts in the program's folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    platform::useInterfaceFace(assets::interfaceFaceBytes());
    registerControlKinds();
    if (!ui::loadTemplate(windowTemplate, handlers)) {
        failFatally("the window template cannot be read");
    }
    initGlobals();
    void (*endOfRun)() = &onEndOfRun;

    ui::EventDispatch dispatch;
    qApp->installEventFilter(&dispatch);

    QApplication::setWindowIcon(programIcon());
    if (!ui::loadWindow(window)) {
        failFatally("the window cannot be loaded");
    }
    const int exitCode = ui::runMessageLoop();
    qApp->removeEventFilter(&dispatch);

    // End of run, once: the program's routine, then the template and what the user-interface
    // layer still holds.
    endOfRun();
    ui::endRun();
    QApplication::setWindowIcon(QIcon());
    return exitCode;
}

}  // namespace tessvane::program
