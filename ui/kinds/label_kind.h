/*
 * Describes the label control kind to the runtime: the property table with each property's
 * default, a typed key per property found by name in that table, and the factory and accessibility
 * functions gathered into kEntry. Label::paintEvent reads these keys on every paint, so a changed
 * property shows at the next repaint.
 */
#pragma once

#include "platform/colours.h"
#include "ui/runtime/kinds_in_use.h"
#include "ui/runtime/property_key.h"

namespace tessvane::ui::label {

// The name under which the kind is registered.
inline constexpr ControlKind kind{"Label"};

// A label's own properties, numbered from kFirstKindSpecific in this order.
inline constexpr PropertySpec kProperties[] = {
    {"text", textValue("标签")},
    {"effect", enumValue(LabelEffect::plain)},
    {"border", enumValue(BorderStyle::none)},
    {"gradientFrameWidth", integerValue(8)},
    {"gradientFrameColor1", colourValue(0x00808080)},
    {"gradientFrameColor2", colourValue(0x00FFFFFF)},
    {"gradientFrameColor3", colourValue(0x00808080)},
    {"font", textValue("")},
    {"textColor", colourValue(0x00000000)},
    {"backColor", colourValue(platform::kFaceColourValue)},
    {"backgroundPicture", bytesValue()},
    {"backgroundPictureMode", enumValue(BackgroundPictureMode::stretch)},
    {"backgroundGradientMode", enumValue(GradientMode::none)},
    {"backgroundGradientColor1", colourValue(0x00808080)},
    {"backgroundGradientColor2", colourValue(0x00FFFFFF)},
    {"backgroundGradientColor3", colourValue(0x00808080)},
    {"alignment", enumValue(Alignment::left)},
    {"wordWrap", booleanValue(false)},
    {"verticalAlignment", enumValue(VerticalAlignment::middle)},
    {"dataSource", textValue("")},
    {"dataField", textValue("")},
};

// Stored as UTF-8; on display each \r\n becomes a line break.
inline constexpr auto text = propertyKey<std::string>(kProperties, "text");
// raised and sunken draw a white copy one pixel right and down (under or over the text colour),
// shadowed a black copy two pixels off; plain draws the text once.
inline constexpr auto effect = propertyKey<LabelEffect>(kProperties, "effect");
inline constexpr auto border = propertyKey<BorderStyle>(kProperties, "border");
// Raised to 5 when smaller, and used only with the gradientFrame border.
inline constexpr auto gradientFrameWidth = propertyKey<std::int32_t>(kProperties, "gradientFrameWidth");
inline constexpr auto gradientFrameColor1 = propertyKey<Colour>(kProperties, "gradientFrameColor1");
inline constexpr auto gradientFrameColor2 = propertyKey<Colour>(kProperties, "gradientFrameColor2");
inline constexpr auto gradientFrameColor3 = propertyKey<Colour>(kProperties, "gradientFrameColor3");
inline constexpr auto font = propertyKey<std::string>(kProperties, "font");
inline constexpr auto textColor = propertyKey<Colour>(kProperties, "textColor");
inline constexpr auto backColor = propertyKey<Colour>(kProperties, "backColor");
inline constexpr auto backgroundPicture = propertyKey<ByteBuffer>(kProperties, "backgroundPicture");
inline constexpr auto backgroundPictureMode = propertyKey<BackgroundPictureMode>(kProperties, "backgroundPictureMode");
// none fills with backColor; leftToRight spreads the three colours across, any other mode top to
// bottom, at the start, middle and end.
inline constexpr auto backgroundGradientMode = propertyKey<GradientMode>(kProperties, "backgroundGradientMode");
inline constexpr auto backgroundGradientColor1 = propertyKey<Colour>(kProperties, "backgroundGradientColor1");
inline constexpr auto backgroundGradientColor2 = propertyKey<Colour>(kProperties, "backgroundGradientColor2");
inline constexpr auto backgroundGradientColor3 = propertyKey<Colour>(kProperties, "backgroundGradientColor3");
inline constexpr auto alignment = propertyKey<Alignment>(kProperties, "alignment");
// When on, the text breaks at its line breaks and at the width and starts at the top; when off,
// line breaks become spaces and the single line follows verticalAlignment.
inline constexpr auto wordWrap = propertyKey<bool>(kProperties, "wordWrap");
inline constexpr auto verticalAlignment = propertyKey<VerticalAlignment>(kProperties, "verticalAlignment");
inline constexpr auto dataSource = propertyKey<std::string>(kProperties, "dataSource");
inline constexpr auto dataField = propertyKey<std::string>(kProperties, "dataField");

// How a label is made and how assistive tools see it; both stand with its widget.
[[nodiscard]] Control* make(const ControlRecord& record, WindowId window, QWidget* parent);
[[nodiscard]] QAccessibleInterface* accessible(Control& control);

inline constexpr KindEntry kEntry{.kind = kind, .properties = kProperties, .make = &make, .accessible = &accessible};

}  // namespace tessvane::ui::label
