#include "program/start_up.h"

#include "program/fatal_error.h"
#include "program/picture_accessibility.h"
#include "program/picture_drop.h"
#include "program/program_icon.h"
#include "platform/toolkit_translations.h"
#include "ui/accessibility.h"
#include "ui/canvas_accessibility.h"
#include "ui/event_dispatch.h"
#include "ui/fatal_error.h"
#include "ui/pic_box.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QIcon>

namespace tessvane::program {

void initGlobals() {}

void onEndOfRun() {}

void registerControlKinds() {
    // A picture box of this program also takes a picture file dropped on it.
    ui::registerControlKind(ui::ControlKind::picBox,
                            [](const ui::ControlRecord& record, ui::WindowId window, QWidget* parent) -> ui::Control* {
                                auto* box = new ui::PicBox(record, window, parent);  // the parent widget owns it
                                acceptDroppedPictures(*box);
                                return box;
                            });
    // Each is installed once however often this runs; each answers for its own kinds only.
    QAccessible::installFactory(&ui::accessibleControl);
    QAccessible::installFactory(&program::accessiblePictureControl);
    QAccessible::installFactory(&ui::accessibleCanvas);
}

int startUp(const ui::WindowTemplate& windowTemplate, ui::WindowId window, const ui::HandlerTable& handlers) {
    ui::setFatalErrorHandler(&failFatally);
    // The file dialog and the message boxes speak the user's language from the first window on.
    platform::useToolkitTranslations();

    // Exported files are written by a relative name, so the run starts in the program's folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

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
