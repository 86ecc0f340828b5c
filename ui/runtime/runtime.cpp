/*
 * Holds the runtime's single shared state and drives a template's life. loadTemplate checks a
 * template and resolves its event bindings, and loadWindow builds one window and its controls from
 * the loaded records. runMessageLoop runs Qt's loop until the last window is destroyed, and endRun
 * drops the template and bindings, then calls the routines queued by atEndOfRun. Controls are
 * found by window and control id through guarded pointers.
 */
#include "ui/runtime/runtime.h"

#include "ui/runtime/control.h"
#include "ui/runtime/fatal_error_hook.h"
#include "ui/runtime/kinds_in_use.h"

#include <QCoreApplication>
#include <QPointer>

#include <map>
#include <new>
#include <utility>
#include <vector>

namespace tessvane::ui {
namespace {

struct Runtime {
    const WindowTemplate* windowTemplate = nullptr;
    std::map<std::pair<std::uint32_t, int>, EventHandler> bindings;  // (record id, event) → handler
    std::map<WindowId, QPointer<Control>> windows;
    std::map<std::pair<WindowId, ControlId>, QPointer<Control>> controls;
    bool loopStarted = false;
    std::vector<std::function<void()>> endOfRun;
};

Runtime& runtime() {
    static Runtime instance;
    return instance;
}

// Whether records of this kind are windows: record 0 of a template, made with no parent.
[[nodiscard]] bool isTopLevel(ControlKind kind) {
    const KindEntry* entry = findKind(kind);
    return entry != nullptr && entry->topLevel && entry->make != nullptr;
}

// A control of a kind in use; null when the kind is not in use or cannot make it.
[[nodiscard]] Control* makeControl(const ControlRecord& record, WindowId window, QWidget* parent) {
    const KindEntry* entry = findKind(record.kind);
    return entry != nullptr && entry->make != nullptr ? entry->make(record, window, parent) : nullptr;
}

const ControlRecord* findRecord(std::uint32_t id) {
    if (runtime().windowTemplate == nullptr) {
        return nullptr;
    }
    for (const ControlRecord& record : runtime().windowTemplate->records) {
        if (record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

// Runs when a window's widget is destroyed. It forgets the window and every control registered
// under it, and ends the running loop with code 0 once no window remains.
void windowDestroyed(WindowId window) {
    Runtime& state = runtime();
    state.windows.erase(window);
    std::erase_if(state.controls, [window](const auto& entry) { return entry.first.first == window; });
    if (state.windows.empty() && state.loopStarted) {
        QCoreApplication::exit(0);
    }
}

}  // namespace

// Nothing changes on failure, because the bindings are built in a local map and installed together
// with the template only once every handler name resolves. A missing handler table, or a name it
// maps to an empty handler, refuses the template whenever any event is bound. A later binding of
// the same record and event replaces an earlier one.
bool loadTemplate(const WindowTemplate& windowTemplate, const HandlerTable& handlers) {
    Runtime& state = runtime();
    if (windowTemplate.records.empty() || !isTopLevel(windowTemplate.records.front().kind)) {
        return false;
    }
    std::map<std::pair<std::uint32_t, int>, EventHandler> bindings;
    for (const ControlRecord& record : windowTemplate.records) {
        for (const EventBinding& binding : record.events) {
            EventHandler handler = handlers ? handlers(binding.handler) : EventHandler{};
            if (!handler) {
                return false;
            }
            bindings[{record.id, binding.event}] = std::move(handler);
        }
    }
    state.windowTemplate = &windowTemplate;
    state.bindings = std::move(bindings);
    return true;
}

bool loadWindow(WindowId windowId) {
    Runtime& state = runtime();
    const ControlRecord* windowRecord = findRecord(windowId);
    if (windowRecord == nullptr || !isTopLevel(windowRecord->kind) || state.windows.contains(windowId)) {
        return false;
    }
    const auto records = state.windowTemplate->records;

    // The window itself, hidden until it is complete.
    Control* window = makeControl(*windowRecord, windowId, nullptr);  // deletes itself when closed
    if (window == nullptr) {
        return false;
    }
    state.windows[windowId] = window;
    QObject::connect(window, &QObject::destroyed, [windowId] { windowDestroyed(windowId); });
    // The window is also registered as a control under its own id, so lookUpControl and
    // requireControl can address it like any other control.
    state.controls[{windowId, windowId}] = window;

    // Every control, from the last record back, first as a child of the window.
    int platformChildId = 100;
    // Children are made from the last record down to record 1, so child ids run backwards: with
    // records 0 to 3, record 3 gets 100, record 2 gets 110 and record 1 gets 120. On any failure,
    // deleting the window takes the children made so far with it, and its destroyed signal clears
    // their entries.
    for (std::size_t index = records.size(); index-- > 1;) {
        const ControlRecord& record = records[index];
        // A second window in one template is no control of the first.
        Control* control = isTopLevel(record.kind) ? nullptr : makeControl(record, windowId, window);
        if (control == nullptr) {
            delete window;
            return false;
        }
        control->hide();
        control->setPlatformChildId(platformChildId);
        platformChildId += 10;
        state.controls[{windowId, record.id}] = control;
    }

    // Then into the parent each record names.
    for (std::size_t index = 1; index < records.size(); ++index) {
        const ControlRecord& record = records[index];
        // Only a control moved to another parent gets its geometry set here, and the parent it
        // names must already have been made in this window.
        if (record.parent != 0 && record.parent != windowId) {
            Control* parent = lookUpControl(windowId, record.parent);
            Control* control = lookUpControl(windowId, record.id);
            if (parent == nullptr || control == nullptr) {
                delete window;
                return false;
            }
            control->setParent(parent);
            control->setGeometry(record.left, record.top, record.width, record.height);
        }
    }

    // Sibling order: each control goes directly below the nearest earlier record with the same
    // parent, or on top of its siblings when there is none.
    for (std::size_t index = 1; index < records.size(); ++index) {
        Control* control = lookUpControl(windowId, records[index].id);
        Control* above = nullptr;
        // Counting down stops before record 0, so the window is never a sibling. Each control
        // stacks under its nearest earlier sibling, so earlier records sit above later ones: of
        // records 1, 2 and 3 under one parent, 1 ends on top and 3 at the bottom.
        for (std::size_t earlier = index; earlier-- > 1;) {
            if (records[earlier].parent == records[index].parent) {
                above = lookUpControl(windowId, records[earlier].id);
                break;
            }
        }
        if (above != nullptr) {
            control->stackUnder(above);
        } else {
            control->raise();
        }
    }

    // Every control hears windowComplete only after all parents, geometry and stacking are
    // settled, and before any control is shown.
    for (std::size_t index = 1; index < records.size(); ++index) {
        lookUpControl(windowId, records[index].id)->windowComplete();
    }
    for (std::size_t index = 1; index < records.size(); ++index) {
        Control* control = lookUpControl(windowId, records[index].id);
        control->setAttribute(Qt::WA_ShowWithoutActivating);
        control->setVisible((records[index].flags & control_flag::visible) != 0);
    }

    // The created event fires once the controls are shown or hidden but before the window itself
    // is shown, and its result is ignored.
    raiseEvent(*window, kWindowCreated);
    if ((windowRecord->flags & control_flag::visible) != 0) {
        window->show();
    }
    return true;
}

int runMessageLoop() {
    Runtime& state = runtime();
    // With no window open, nothing could ever end the loop, so 0 is returned at once.
    if (state.windows.empty()) {
        return 0;
    }
    state.loopStarted = true;
    const int code = QCoreApplication::exec();
    state.loopStarted = false;
    return code;
}

Control* lookUpControl(WindowId window, ControlId control) noexcept {
    const auto found = runtime().controls.find({window, control});
    return found != runtime().controls.end() ? found->second.data() : nullptr;
}

Control& requireControl(WindowId window, ControlId control) {
    Control* found = lookUpControl(window, control);
    if (found == nullptr) {
        fatalError("a window or control addressed by the program is not loaded");
    }
    return *found;
}

EventResult raiseEvent(const Control& control, int event, const EventArgs& args) {
    const auto found = runtime().bindings.find({control.controlId(), event});
    if (found == runtime().bindings.end()) {
        return EventResult::deliver;
    }
    // Copied, so a handler may reload the template that bound it.
    const EventHandler handler = found->second;
    try {
        // Only std::bad_alloc becomes a fatal error; any other exception passes to the caller.
        return handler(args);
    } catch (const std::bad_alloc&) {
        fatalError("out of memory");
    }
}

void atEndOfRun(std::function<void()> fn) { runtime().endOfRun.push_back(std::move(fn)); }

void endRun() {
    Runtime& state = runtime();
    state.bindings.clear();
    state.windowTemplate = nullptr;
    // The routines are moved out and the list is cleared before any of them runs, so a routine
    // that calls atEndOfRun queues for the next endRun instead of this one.
    auto routines = std::move(state.endOfRun);
    state.endOfRun.clear();
    for (auto& routine : routines) {
        routine();
    }
}

}  // namespace tessvane::ui
