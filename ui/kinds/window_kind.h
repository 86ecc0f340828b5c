/*
 * Declares the top-level window kind: a table of its properties with their defaults, one typed key
 * for each entry, and a `KindEntry` that ties the table to `make` and `accessible`. Each key
 * repeats its entry's name string, so renaming an entry means renaming its key too. `Window` reads
 * some keys only while it is being constructed (the frame flags, `startPosition`). It reads others
 * each time they are used (`caption`, `backColor`, `escCloses`).
 */
#pragma once

#include "platform/colours.h"
#include "ui/runtime/kinds_in_use.h"
#include "ui/runtime/property_key.h"

namespace tessvane::ui::window {

inline constexpr ControlKind kind{"window"};

// The window's own properties, numbered from kFirstKindSpecific in this order.
inline constexpr PropertySpec kProperties[] = {
    {"caption", textValue("")},
    {"borderStyle", integerValue(2)},
    {"backColor", colourValue(platform::kFaceColourValue)},
    {"backgroundPicture", bytesValue()},
    {"backgroundPictureMode", enumValue(BackgroundPictureMode::stretch)},
    {"backgroundMusic", bytesValue()},
    {"musicPlayMode", integerValue(0)},
    {"controlBox", booleanValue(true)},
    {"maximizeBox", booleanValue(false)},
    {"minimizeBox", booleanValue(false)},
    {"startPosition", enumValue(StartPosition::centred)},
    {"movable", booleanValue(true)},
    {"icon", bytesValue()},
    {"enterMovesFocus", booleanValue(false)},
    {"escCloses", booleanValue(false)},
    {"f1OpensHelp", booleanValue(false)},
    {"helpFile", textValue("")},
    {"helpContext", integerValue(0)},
    {"showInTaskbar", booleanValue(true)},
    {"dragAnywhere", booleanValue(false)},
    {"shape", integerValue(0)},
    {"alwaysOnTop", booleanValue(false)},
    {"keepTitleActive", booleanValue(false)},
    {"className", textValue("")},
};

// Shown through `displayText`, so "\r\n" becomes a line break. A change retitles the window at
// once.
inline constexpr auto caption = propertyKey<std::string>(kProperties, "caption");
// `Window` always asks for the fixed frame with a caption, whatever this holds; 2 names that
// frame.
inline constexpr auto borderStyle = propertyKey<std::int32_t>(kProperties, "borderStyle");
// Fills each area the window repaints.
inline constexpr auto backColor = propertyKey<Colour>(kProperties, "backColor");
inline constexpr auto backgroundPicture = propertyKey<ByteBuffer>(kProperties, "backgroundPicture");
inline constexpr auto backgroundPictureMode = propertyKey<BackgroundPictureMode>(kProperties, "backgroundPictureMode");
inline constexpr auto backgroundMusic = propertyKey<ByteBuffer>(kProperties, "backgroundMusic");
inline constexpr auto musicPlayMode = propertyKey<std::int32_t>(kProperties, "musicPlayMode");
// Read only when the window is made: true adds the system menu and close button. Changing this, or
// the two boxes below, later only repaints.
inline constexpr auto controlBox = propertyKey<bool>(kProperties, "controlBox");
inline constexpr auto maximizeBox = propertyKey<bool>(kProperties, "maximizeBox");
inline constexpr auto minimizeBox = propertyKey<bool>(kProperties, "minimizeBox");
// Centred puts the outer frame at half the difference between the primary screen and the outer
// size. For example, a 1920x1080 screen and a 400x300 window give (760, 390). Any other value uses
// the record's left and top.
inline constexpr auto startPosition = propertyKey<StartPosition>(kProperties, "startPosition");
inline constexpr auto movable = propertyKey<bool>(kProperties, "movable");
inline constexpr auto icon = propertyKey<ByteBuffer>(kProperties, "icon");
inline constexpr auto enterMovesFocus = propertyKey<bool>(kProperties, "enterMovesFocus");
// Checked on each Esc press, so a change takes effect at once.
inline constexpr auto escCloses = propertyKey<bool>(kProperties, "escCloses");
inline constexpr auto f1OpensHelp = propertyKey<bool>(kProperties, "f1OpensHelp");
inline constexpr auto helpFile = propertyKey<std::string>(kProperties, "helpFile");
inline constexpr auto helpContext = propertyKey<std::int32_t>(kProperties, "helpContext");
inline constexpr auto showInTaskbar = propertyKey<bool>(kProperties, "showInTaskbar");
inline constexpr auto dragAnywhere = propertyKey<bool>(kProperties, "dragAnywhere");
inline constexpr auto shape = propertyKey<std::int32_t>(kProperties, "shape");
inline constexpr auto alwaysOnTop = propertyKey<bool>(kProperties, "alwaysOnTop");
inline constexpr auto keepTitleActive = propertyKey<bool>(kProperties, "keepTitleActive");
inline constexpr auto className = propertyKey<std::string>(kProperties, "className");

// How a window is made and how assistive tools see it; both stand with its widget.
[[nodiscard]] Control* make(const ControlRecord& record, WindowId window, QWidget* parent);
// Gives null for a control that is not a `Window`.
[[nodiscard]] QAccessibleInterface* accessible(Control& control);

// A top-level kind: `make` ignores the parent it is given, and the window has none.
inline constexpr KindEntry kEntry{
    .kind = kind, .properties = kProperties, .make = &make, .accessible = &accessible, .topLevel = true};

}  // namespace tessvane::ui::window
