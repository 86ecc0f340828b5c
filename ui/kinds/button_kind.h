#pragma once

#include "ui/runtime/kinds_in_use.h"
#include "ui/runtime/property_key.h"

namespace tessvane::ui::button {

inline constexpr ControlKind kind{"Button"};

// A button's own properties, numbered from kFirstKindSpecific in this order.
inline constexpr PropertySpec kProperties[] = {
    {"picture", bytesValue()},
    {"isDefaultButton", booleanValue(false)},
    {"text", textValue("按钮")},
    {"alignment", enumValue(Alignment::centre)},
    {"verticalAlignment", enumValue(VerticalAlignment::middle)},
    {"font", textValue("")},
};

inline constexpr auto picture = propertyKey<ByteBuffer>(kProperties, "picture");
inline constexpr auto isDefaultButton = propertyKey<bool>(kProperties, "isDefaultButton");
inline constexpr auto text = propertyKey<std::string>(kProperties, "text");
inline constexpr auto alignment = propertyKey<Alignment>(kProperties, "alignment");
inline constexpr auto verticalAlignment = propertyKey<VerticalAlignment>(kProperties, "verticalAlignment");
inline constexpr auto font = propertyKey<std::string>(kProperties, "font");

// Event 0 of a button: clicked, by the left mouse button released over it or by the space bar.
inline constexpr int kClicked = 0;

// How a button is made and how assistive tools see it; both stand with its widget.
[[nodiscard]] Control* make(const ControlRecord& record, WindowId window, QWidget* parent);
[[nodiscard]] QAccessibleInterface* accessible(Control& control);

inline constexpr KindEntry kEntry{.kind = kind, .properties = kProperties, .make = &make, .accessible = &accessible};

}  // namespace tessvane::ui::button
