#pragma once

#include "ui/runtime/kinds_in_use.h"
#include "ui/runtime/property_key.h"

namespace tessvane::ui::translabel {

inline constexpr ControlKind kind{"TransLabel"};

// A transparent label's own properties, numbered from kFirstKindSpecific in this order.
inline constexpr PropertySpec kProperties[] = {
    {"text", textValue("透明标签")},
    {"effect", enumValue(LabelEffect::plain)},
    {"font", textValue("")},
    {"textColor", colourValue(0x00000000)},
    {"alignment", enumValue(Alignment::left)},
    {"wordWrap", booleanValue(false)},
    {"verticalAlignment", enumValue(VerticalAlignment::middle)},
};

inline constexpr auto text = propertyKey<std::string>(kProperties, "text");
inline constexpr auto effect = propertyKey<LabelEffect>(kProperties, "effect");
inline constexpr auto font = propertyKey<std::string>(kProperties, "font");
inline constexpr auto textColor = propertyKey<Colour>(kProperties, "textColor");
inline constexpr auto alignment = propertyKey<Alignment>(kProperties, "alignment");
inline constexpr auto wordWrap = propertyKey<bool>(kProperties, "wordWrap");
inline constexpr auto verticalAlignment = propertyKey<VerticalAlignment>(kProperties, "verticalAlignment");

// How a transparent label is made and how assistive tools see it; both stand with its widget.
[[nodiscard]] Control* make(const ControlRecord& record, WindowId window, QWidget* parent);
[[nodiscard]] QAccessibleInterface* accessible(Control& control);

inline constexpr KindEntry kEntry{.kind = kind, .properties = kProperties, .make = &make, .accessible = &accessible};

}  // namespace tessvane::ui::translabel
