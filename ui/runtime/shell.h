#pragma once

// The shell's operations for the handlers: controls are addressed by window and control
// identifier, properties by number or by their typed key; every value handed out is a fresh copy.
// The commands of one kind (a common dialog's, a canvas's) stand beside that kind.

#include "platform/message_box.h"
#include "ui/runtime/control.h"
#include "ui/runtime/identifiers.h"
#include "ui/runtime/property_key.h"
#include "ui/runtime/property_value.h"
#include "ui/runtime/runtime.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace tessvane::ui {

// A copy of the property's value. Addressing a window or control that is not loaded is a
// fatal error.
[[nodiscard]] PropertyValue getProperty(WindowId window, ControlId control, int number);

// Stores a copy of value and lets the control react (repaint, reload its picture).
void setProperty(WindowId window, ControlId control, int number, PropertyValue value);

// A copy of the property's value as its key's type, so no caller unwraps a value. A key of a
// number the control's kind does not have reads as zero, false or empty; a property of a closed
// set of values reads as its enum, a stored number outside the set as the property's default.
template <typename T>
[[nodiscard]] T getProperty(WindowId window, ControlId control, PropertyKey<T> key) {
    if constexpr (PropertyEnum<T>) {
        return requireControl(window, control).property(key);
    } else {
        PropertyValue value = getProperty(window, control, key.number);
        T* typed = std::get_if<T>(&value);
        return typed != nullptr ? std::move(*typed) : T{};
    }
}

// Stores a copy of a value of exactly the key's type and lets the control react; a value of
// any other type goes through the numbered form above, which converts or refuses it.
template <typename T, typename Value>
requires std::same_as<std::remove_cvref_t<Value>, T>
void setProperty(WindowId window, ControlId control, PropertyKey<T> key, Value&& value) {
    if constexpr (PropertyEnum<T>) {
        setProperty(window, control, key.number, PropertyValue(static_cast<std::int32_t>(value)));
    } else {
        setProperty(window, control, key.number, PropertyValue(std::forward<Value>(value)));
    }
}

// A message box without an icon and with no owner that keeps every window of the program
// disabled until closed; gives the button that closed it. Button sets: 0 OK, 1 OK and Cancel,
// 2 Abort, Retry and Ignore, 3 Yes, No and Cancel, 4 Yes and No, 5 Retry and Cancel; any other
// number is 0. No caption gives "信息：".
[[nodiscard]] platform::MessageAnswer showMessageBox(std::string_view text, int buttons,
                                                     std::optional<std::string_view> caption = std::nullopt);

}  // namespace tessvane::ui
