#pragma once

#include "platform/colours.h"
#include "ui/runtime/kinds_in_use.h"
#include "ui/runtime/property_key.h"

namespace tessvane::ui::picbox {

inline constexpr ControlKind kind{"PicBox"};

// A picture box's own properties, numbered from kFirstKindSpecific in this order.
inline constexpr PropertySpec kProperties[] = {
    {"border", enumValue(BorderStyle::none)},
    {"backColor", colourValue(platform::kFaceColourValue)},
    {"picture", bytesValue()},
    {"displayMode", enumValue(DisplayMode::topLeft)},
    {"playAnimation", booleanValue(true)},
    {"dataSource", textValue("")},
    {"dataField", textValue("")},
};

inline constexpr auto border = propertyKey<BorderStyle>(kProperties, "border");
inline constexpr auto backColor = propertyKey<Colour>(kProperties, "backColor");
inline constexpr auto picture = propertyKey<ByteBuffer>(kProperties, "picture");
inline constexpr auto displayMode = propertyKey<DisplayMode>(kProperties, "displayMode");
inline constexpr auto playAnimation = propertyKey<bool>(kProperties, "playAnimation");
inline constexpr auto dataSource = propertyKey<std::string>(kProperties, "dataSource");
inline constexpr auto dataField = propertyKey<std::string>(kProperties, "dataField");

// How a picture box is made and how assistive tools see it; both stand with its widget.
[[nodiscard]] Control* make(const ControlRecord& record, WindowId window, QWidget* parent);
[[nodiscard]] QAccessibleInterface* accessible(Control& control);

inline constexpr KindEntry kEntry{.kind = kind, .properties = kProperties, .make = &make, .accessible = &accessible};

}  // namespace tessvane::ui::picbox
