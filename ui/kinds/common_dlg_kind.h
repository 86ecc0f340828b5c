/*
 * Declares the common-dialog kind: its name, its own properties with their defaults, typed keys
 * found by property name, and the make and accessible hooks, all gathered into kEntry for the
 * control-kind table. Templates number these properties by their place in kProperties, so
 * reordering it renumbers them.
 */
#pragma once

#include "ui/runtime/kinds_in_use.h"
#include "ui/runtime/property_key.h"

namespace tessvane::ui::commondlg {

// The kind's name is what kControlKinds matches when it looks up this kind's property table.
inline constexpr ControlKind kind{"CommonDlg"};

// A common dialog's own properties, numbered from kFirstKindSpecific in this order.
inline constexpr PropertySpec kProperties[] = {
    {"dialogType", enumValue(DialogType::openFile)},
    {"title", textValue("")},
    {"fileName", textValue("")},
    {"filter", textValue("")},
    {"filterIndex", integerValue(0)},
    {"initialFolder", textValue("")},
    {"defaultExtension", textValue("")},
    {"createPrompt", booleanValue(false)},
    {"fileMustExist", booleanValue(true)},
    {"overwritePrompt", booleanValue(true)},
    {"pathMustExist", booleanValue(true)},
    {"keepCurrentFolder", booleanValue(false)},
    {"fontColor", colourValue(0x00000000)},
    {"fontBold", booleanValue(false)},
    {"fontItalic", booleanValue(false)},
    {"fontUnderline", booleanValue(false)},
    {"fontStrikeOut", booleanValue(false)},
    {"fontFaceName", textValue("")},
    {"fontSize", integerValue(0)},
    {"helpFile", textValue("")},
    {"helpCommand", integerValue(0)},
    {"helpContext", integerValue(0)},
};

// CommonDlg reads this with help as its fallback, so any value other than open or save file runs
// no dialog.
inline constexpr auto dialogType = propertyKey<DialogType>(kProperties, "dialogType");
inline constexpr auto title = propertyKey<std::string>(kProperties, "title");
inline constexpr auto fileName = propertyKey<std::string>(kProperties, "fileName");
inline constexpr auto filter = propertyKey<std::string>(kProperties, "filter");
// Handed to the dialog only when the filter gives at least one pair, clamped at 0 below that.
inline constexpr auto filterIndex = propertyKey<std::int32_t>(kProperties, "filterIndex");
inline constexpr auto initialFolder = propertyKey<std::string>(kProperties, "initialFolder");
inline constexpr auto defaultExtension = propertyKey<std::string>(kProperties, "defaultExtension");
inline constexpr auto createPrompt = propertyKey<bool>(kProperties, "createPrompt");
// These checks default to on and go to the file dialog request unchanged.
inline constexpr auto fileMustExist = propertyKey<bool>(kProperties, "fileMustExist");
inline constexpr auto overwritePrompt = propertyKey<bool>(kProperties, "overwritePrompt");
inline constexpr auto pathMustExist = propertyKey<bool>(kProperties, "pathMustExist");
// Off by default, so a confirmed file moves the process's current folder to that file's folder.
inline constexpr auto keepCurrentFolder = propertyKey<bool>(kProperties, "keepCurrentFolder");
// The font and help properties are only held. openDialog runs no dialog for those types.
inline constexpr auto fontColor = propertyKey<Colour>(kProperties, "fontColor");
inline constexpr auto fontBold = propertyKey<bool>(kProperties, "fontBold");
inline constexpr auto fontItalic = propertyKey<bool>(kProperties, "fontItalic");
inline constexpr auto fontUnderline = propertyKey<bool>(kProperties, "fontUnderline");
inline constexpr auto fontStrikeOut = propertyKey<bool>(kProperties, "fontStrikeOut");
inline constexpr auto fontFaceName = propertyKey<std::string>(kProperties, "fontFaceName");
inline constexpr auto fontSize = propertyKey<std::int32_t>(kProperties, "fontSize");
inline constexpr auto helpFile = propertyKey<std::string>(kProperties, "helpFile");
inline constexpr auto helpCommand = propertyKey<std::int32_t>(kProperties, "helpCommand");
inline constexpr auto helpContext = propertyKey<std::int32_t>(kProperties, "helpContext");

// How a common dialog is made and how assistive tools see it; both stand with its widget.
[[nodiscard]] Control* make(const ControlRecord& record, WindowId window, QWidget* parent);
[[nodiscard]] QAccessibleInterface* accessible(Control& control);

// Each key is found by its name string, so renaming a property in kProperties needs the same
// string renamed in its key.
inline constexpr KindEntry kEntry{.kind = kind, .properties = kProperties, .make = &make, .accessible = &accessible};

}  // namespace tessvane::ui::commondlg
