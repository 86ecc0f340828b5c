/*
 * Lists the properties a picture box adds after the common ones, each row pairing a name with its
 * default value, and gives one typed key per row so the control reads that value as the right
 * type. A row's place in the table fixes its number.
 */
#pragma once

#include "platform/colours.h"
#include "ui/property_key.h"

namespace tessvane::ui::picbox {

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

// Any BorderStyle number can be stored here, but only labels paint gradientFrame.
inline constexpr auto border = propertyKey<BorderStyle>(kProperties, "border");
// Held as a Colour; Control::resolvedColour turns it into a drawable colour through
// platform::resolveColour.
inline constexpr auto backColor = propertyKey<Colour>(kProperties, "backColor");
inline constexpr auto picture = propertyKey<ByteBuffer>(kProperties, "picture");
// topLeft draws the picture at its natural size; a stored number outside DisplayMode's range reads
// as this default.
inline constexpr auto displayMode = propertyKey<DisplayMode>(kProperties, "displayMode");
inline constexpr auto playAnimation = propertyKey<bool>(kProperties, "playAnimation");
inline constexpr auto dataSource = propertyKey<std::string>(kProperties, "dataSource");
// Like dataSource, it starts out as empty text.
inline constexpr auto dataField = propertyKey<std::string>(kProperties, "dataField");

}  // namespace tessvane::ui::picbox
