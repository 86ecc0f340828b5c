/*
 * Maps each control kind to its own property table and turns a property number into its
 * description. Numbers below kFirstKindSpecific go to the common table, whatever the kind; higher
 * numbers index the kind's table after subtracting kFirstKindSpecific.
 */
#include "ui/property_tables.h"

#include "ui/properties/button_properties.h"
#include "ui/properties/common_properties.h"
#include "ui/properties/commondlg_properties.h"
#include "ui/properties/drawpanel_properties.h"
#include "ui/properties/label_properties.h"
#include "ui/properties/picbox_properties.h"
#include "ui/properties/translabel_properties.h"
#include "ui/properties/window_properties.h"

namespace tessvane::ui {

std::span<const PropertySpec> propertyTable(ControlKind kind) {
    switch (kind) {
        case ControlKind::window:
            return window::kProperties;
        case ControlKind::picBox:
            return picbox::kProperties;
        case ControlKind::drawPanel:
            return drawpanel::kProperties;
        case ControlKind::label:
            return label::kProperties;
        case ControlKind::button:
            return button::kProperties;
        case ControlKind::commonDlg:
            return commondlg::kProperties;
        case ControlKind::transLabel:
            return translabel::kProperties;
    }
    // This is reached by a kind value that matches no enumerator. The empty span leaves such a
    // kind with the common properties only.
    return {};
}

const PropertySpec* findProperty(ControlKind kind, int number) {
    // The common numbers are settled first, so even a kind with no table of its own answers them.
    if (number >= 0 && number < kFirstKindSpecific) {
        return &common::kProperties[number];
    }
    const auto table = propertyTable(kind);
    // For a button, number 10 gives index 2, the "text" row. A negative number also reaches this
    // subtraction, but the first test below turns it away before index is used.
    const auto index = static_cast<std::size_t>(number - kFirstKindSpecific);
    if (number < kFirstKindSpecific || index >= table.size()) {
        return nullptr;
    }
    return &table[index];
}

}  // namespace tessvane::ui
