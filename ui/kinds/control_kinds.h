#pragma once

// The control kinds the window runtime offers, gathered in this one table: each kind's entry,
// and with it the keys a template names that kind's properties by. An application hands the
// runtime these entries (useControlKinds), replacing in its copy what it makes its own.

#include "ui/kinds/button_kind.h"
#include "ui/kinds/common_dlg_kind.h"
#include "ui/kinds/draw_panel_kind.h"
#include "ui/kinds/label_kind.h"
#include "ui/kinds/pic_box_kind.h"
#include "ui/kinds/trans_label_kind.h"
#include "ui/kinds/window_kind.h"
#include "ui/runtime/common_properties.h"
#include "ui/runtime/kinds_in_use.h"

#include <span>

namespace tessvane::ui {

inline constexpr KindEntry kControlKinds[] = {
    window::kEntry, picbox::kEntry,    drawpanel::kEntry,  label::kEntry,
    button::kEntry, commondlg::kEntry, translabel::kEntry,
};

// A kind's own properties, numbered from kFirstKindSpecific in table order; empty for a kind
// not offered here.
[[nodiscard]] constexpr std::span<const PropertySpec> propertyTable(ControlKind kind) {
    for (const KindEntry& entry : kControlKinds) {
        if (entry.kind == kind) {
            return entry.properties;
        }
    }
    return {};
}

// The description of one property of a kind, the common ones 0 to 7 included; none when the kind
// has no such number.
[[nodiscard]] constexpr const PropertySpec* findProperty(ControlKind kind, int number) {
    return findProperty(propertyTable(kind), number);
}

}  // namespace tessvane::ui
