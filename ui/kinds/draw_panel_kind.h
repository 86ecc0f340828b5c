/*
 * Describes the canvas control kind to the runtime: its property table with defaults, a typed key
 * for each property, the number of its repaint event, and the functions that make its widget and
 * its accessibility interface, all gathered into kEntry. With the defaults here a new canvas
 * starts with autoRedraw off, so it keeps no copy of what is drawn beyond its shown pixels.
 */
#pragma once

#include "platform/colours.h"
#include "ui/runtime/kinds_in_use.h"
#include "ui/runtime/property_key.h"

namespace tessvane::ui::drawpanel {

// The name under which the kind is registered; kEntry carries it.
inline constexpr ControlKind kind{"DrawPanel"};

// A canvas's own properties, numbered from kFirstKindSpecific in this order.
inline constexpr PropertySpec kProperties[] = {
    {"border", enumValue(BorderStyle::none)},
    {"backColor", colourValue(platform::kFaceColourValue)},
    {"backgroundPicture", bytesValue()},
    {"backgroundPictureMode", enumValue(BackgroundPictureMode::stretch)},
    {"autoRedraw", booleanValue(false)},
    {"coordinateUnit", integerValue(0)},
    {"penType", integerValue(1)},
    {"drawingMode", integerValue(12)},
    {"penWidth", integerValue(0)},
    {"penColor", colourValue(0x00000000)},
    {"brushType", integerValue(1)},
    {"brushColor", colourValue(0x00FFFFFF)},
    {"textColor", colourValue(0x00000000)},
    {"textBackgroundColor", colourValue(platform::kFaceColourValue)},
    {"font", textValue("")},
    {"drawingWidth", integerValue(0)},
    {"drawingHeight", integerValue(0)},
};

// Each key is found by its name in kProperties, so a key follows its row if the table is
// reordered; the type argument is the type the property's value is read as and should agree with
// the value kind in that row.
inline constexpr auto border = propertyKey<BorderStyle>(kProperties, "border");
inline constexpr auto backColor = propertyKey<Colour>(kProperties, "backColor");
inline constexpr auto backgroundPicture = propertyKey<ByteBuffer>(kProperties, "backgroundPicture");
inline constexpr auto backgroundPictureMode = propertyKey<BackgroundPictureMode>(kProperties, "backgroundPictureMode");
// Off by default: the canvas then draws only onto its shown pixels, and a repaint clears to the
// background colour and raises kRepaint instead of showing a kept copy.
inline constexpr auto autoRedraw = propertyKey<bool>(kProperties, "autoRedraw");
inline constexpr auto coordinateUnit = propertyKey<std::int32_t>(kProperties, "coordinateUnit");
inline constexpr auto penType = propertyKey<std::int32_t>(kProperties, "penType");
inline constexpr auto drawingMode = propertyKey<std::int32_t>(kProperties, "drawingMode");
inline constexpr auto penWidth = propertyKey<std::int32_t>(kProperties, "penWidth");
inline constexpr auto penColor = propertyKey<Colour>(kProperties, "penColor");
inline constexpr auto brushType = propertyKey<std::int32_t>(kProperties, "brushType");
inline constexpr auto brushColor = propertyKey<Colour>(kProperties, "brushColor");
inline constexpr auto textColor = propertyKey<Colour>(kProperties, "textColor");
inline constexpr auto textBackgroundColor = propertyKey<Colour>(kProperties, "textBackgroundColor");
inline constexpr auto font = propertyKey<std::string>(kProperties, "font");
inline constexpr auto drawingWidth = propertyKey<std::int32_t>(kProperties, "drawingWidth");
inline constexpr auto drawingHeight = propertyKey<std::int32_t>(kProperties, "drawingHeight");

// Event 0 of a canvas: repaint, raised when the platform has it repaint an area (its left and top
// in the event's x and y).
inline constexpr int kRepaint = 0;

// How a canvas is made and how assistive tools see it; both stand with its widget.
[[nodiscard]] Control* make(const ControlRecord& record, WindowId window, QWidget* parent);
[[nodiscard]] QAccessibleInterface* accessible(Control& control);

inline constexpr KindEntry kEntry{.kind = kind, .properties = kProperties, .make = &make, .accessible = &accessible};

}  // namespace tessvane::ui::drawpanel
