/*
 * Lists the properties a button adds after the common ones, each row pairing a name with its
 * default value, and gives one typed key per row so a control reads that value as the right type.
 * A row's place in the table fixes its number.
 */
#pragma once

#include "ui/property_key.h"

namespace tessvane::ui::button {

// A button's own properties, numbered from kFirstKindSpecific in this order.
inline constexpr PropertySpec kProperties[] = {
    {"picture", bytesValue()},
    {"isDefaultButton", booleanValue(false)},
    {"text", textValue("按钮")},
    {"alignment", enumValue(Alignment::centre)},
    {"verticalAlignment", enumValue(VerticalAlignment::middle)},
    {"font", textValue("")},
};

// Inserting or removing a row renumbers every property after it, so numbers kept in stored control
// records would then point at other rows.
inline constexpr auto picture = propertyKey<ByteBuffer>(kProperties, "picture");
inline constexpr auto isDefaultButton = propertyKey<bool>(kProperties, "isDefaultButton");
inline constexpr auto text = propertyKey<std::string>(kProperties, "text");
// Stored as a number; a number outside Alignment's range reads as this default, centre.
inline constexpr auto alignment = propertyKey<Alignment>(kProperties, "alignment");
inline constexpr auto verticalAlignment = propertyKey<VerticalAlignment>(kProperties, "verticalAlignment");
// An empty name leaves the default interface font in place (see Control::fontProperty).
inline constexpr auto font = propertyKey<std::string>(kProperties, "font");

}  // namespace tessvane::ui::button
