#pragma once

// The control kinds a template may name, as the application hands them to the runtime: for
// each, its own property table, how a control of it is made and how assistive tools see it. The
// runtime makes controls, and answers assistive tools, only through these entries.

#include "ui/runtime/control_kind.h"
#include "ui/runtime/identifiers.h"
#include "ui/runtime/property_key.h"

#include <span>

class QAccessibleInterface;
class QWidget;

namespace tessvane::ui {

class Control;
struct ControlRecord;

// Makes a control of one kind as a child of parent, which owns it; a top-level kind makes a
// window of its own and is given no parent.
using ControlFactory = Control* (*)(const ControlRecord& record, WindowId window, QWidget* parent);

// How assistive tools see a control of one kind; null leaves it to the toolkit.
using AccessibleFactory = QAccessibleInterface* (*)(Control& control);

struct KindEntry {
    ControlKind kind;
    std::span<const PropertySpec> properties;  // its own, numbered from kFirstKindSpecific
    ControlFactory make = nullptr;
    AccessibleFactory accessible = nullptr;
    bool topLevel = false;  // a window: record 0 of a template, made with no parent
};

// Hands the runtime the kinds templates may name, in place of any handed over before; the
// entries are copied. Called before a template is loaded.
void useControlKinds(std::span<const KindEntry> kinds);

// The entry of a kind in use; null for a kind the application did not hand over.
[[nodiscard]] const KindEntry* findKind(ControlKind kind) noexcept;

}  // namespace tessvane::ui
