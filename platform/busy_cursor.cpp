/*
 * Each BusyCursor pushes the toolkit's wait cursor when built and pops it when destroyed, telling
 * the one shared observer, if set, after pushing and before popping.
 */
#include "platform/busy_cursor.h"

#include <QApplication>
#include <QCursor>

#include <utility>

namespace tessvane::platform {
namespace {

BusyCursorObserver& observer() {
    static BusyCursorObserver instance;
    return instance;
}

void tellObserver(bool shown) {
    // An empty function means no observer is set, so the call is skipped.
    if (observer()) {
        observer()(shown);
    }
}

}  // namespace

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tellObserver(true);
}

BusyCursor::~BusyCursor() {
    tellObserver(false);
    QApplication::restoreOverrideCursor();
}

void setBusyCursorObserver(BusyCursorObserver newObserver) { observer() = std::move(newObserver); }

}  // namespace tessvane::platform
