/*
 * Loads, drives and inspects the program's main window for GUI tests. loadProgramWindow registers
 * the control kinds, installs one shared event dispatcher, loads the template and window, then
 * waits until the window is exposed and its posted events are handled. It throws when any step
 * fails. The other helpers find controls through the main window, map control-local points into
 * window coordinates for clicks and screen grabs, and read properties. closeProgramWindow closes
 * the window, waits for it to be destroyed and ends the run.
 */
#include "tests/gui/program_driver/program_driver.h"

#include "program/main_window_ids.h"
#include "program/handler_table.h"
#include "program/program_icon.h"
#include "program/start_up.h"
#include "tests/gui/support/gui_test_support.h"
#include "ui/runtime/identifiers.h"
#include "ui/runtime/event_dispatch.h"
#include "ui/kinds/common_dlg_kind.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/runtime/shell.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

namespace tessvane::testing {
namespace {

// One dispatcher is kept for the whole test run, so later loads reuse it rather than installing a
// second application-wide filter.
std::unique_ptr<ui::EventDispatch>& dispatch() {
    static std::unique_ptr<ui::EventDispatch> instance;
    return instance;
}

}  // namespace

ui::Control& loadProgramWindow(const ui::HandlerTable& handlers, const ui::WindowTemplate& windowTemplate) {
    program::registerControlKinds();
    if (!dispatch()) {
        dispatch() = std::make_unique<ui::EventDispatch>();
        qApp->installEventFilter(dispatch().get());
    }
    QApplication::setWindowIcon(program::programIcon());
    // An empty handler table falls back to the program's own handler.
    const ui::HandlerTable table = handlers ? handlers : ui::HandlerTable(&program::programHandler);
    // The template is loaded before the window; if either fails, the load throws.
    if (!ui::loadTemplate(windowTemplate, table) || !ui::loadWindow(program::kMainWindow)) {
        throw std::runtime_error("the program's window did not load");
    }
    ui::Control& window = control(program::kMainWindow);
    if (!QTest::qWaitForWindowExposed(&window)) {
        throw std::runtime_error("the program's window was never exposed");
    }
    // The window is returned only after the events that showing it posted have been handled.
    if (!handleEventsPostedSoFar()) {
        throw std::runtime_error("the events the window's showing posted were never handled");
    }
    return window;
}

void closeProgramWindow() {
    // A null lookup means no window is loaded. The QPointer turns null once the window is
    // destroyed, and the wait gives up after 2000 ms. endRun runs in either case.
    if (ui::Control* window = ui::lookUpControl(program::kMainWindow, program::kMainWindow)) {
        QPointer<ui::Control> guard(window);
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 2000);
    }
    ui::endRun();
}

ui::Control& control(ui::ControlId id) { return ui::requireControl(program::kMainWindow, id); }

QImage grabProgramWindow() {
    return control(program::kMainWindow).grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Grabs from the screen rather than rendering, so anything covering the control on screen, such as
// a label, shows up in the image.
QImage controlOnScreen(ui::ControlId id) {
    ui::Control& window = control(program::kMainWindow);
    const QPoint at = inWindow(id, {0, 0});
    const QSize size = control(id).size();
    return window.screen()
        ->grabWindow(window.winId(), at.x(), at.y(), size.width(), size.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void click(ui::ControlId id, QPoint local) {
    // The click goes to the window handle at the control's point mapped into window coordinates.
    QTest::mouseClick(control(program::kMainWindow).windowHandle(), Qt::LeftButton, {}, inWindow(id, local));
}

QPoint inWindow(ui::ControlId id, QPoint local) { return control(id).mapTo(&control(program::kMainWindow), local); }

ByteBuffer boxBytes(ui::ControlId box) { return ui::getProperty(program::kMainWindow, box, ui::picbox::picture); }

QString dialogFileName() {
    return QString::fromStdString(ui::getProperty(program::kMainWindow, program::kFileDialog, ui::commondlg::fileName));
}

}  // namespace tessvane::testing
