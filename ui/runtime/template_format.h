#pragma once

#include "ui/runtime/control_kind.h"
#include "ui/runtime/event_numbers.h"
#include "ui/runtime/identifiers.h"
#include "ui/runtime/property_key.h"
#include "ui/runtime/property_value.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tessvane::ui {

// The name of a routine a template binds to an event; the table given with the template maps
// each name to the routine behind it.
using HandlerName = std::string_view;

struct EventBinding {
    int event = 0;
    HandlerName handler;
};

struct StoredProperty {
    int number = 0;
    StoredValue value;
};

// A value the template stores for one property; the key's type decides what the value may be,
// so a value of the wrong type does not build.
template <PropertyEnum E>
[[nodiscard]] constexpr StoredProperty stored(PropertyKey<E> key, E value) {
    return {.number = key.number, .value = enumValue(value)};
}
[[nodiscard]] constexpr StoredProperty stored(PropertyKey<std::int32_t> key, std::int32_t value) {
    return {.number = key.number, .value = integerValue(value)};
}
[[nodiscard]] constexpr StoredProperty stored(PropertyKey<Colour> key, Colour value) {
    return {.number = key.number, .value = colourValue(value)};
}
[[nodiscard]] constexpr StoredProperty stored(PropertyKey<bool> key, bool value) {
    return {.number = key.number, .value = booleanValue(value)};
}
[[nodiscard]] constexpr StoredProperty stored(PropertyKey<std::string> key, std::string_view value) {
    return {.number = key.number, .value = textValue(value)};
}
// Empty bytes, or the bytes of a resource path.
[[nodiscard]] constexpr StoredProperty stored(PropertyKey<ByteBuffer> key, std::string_view resource = {}) {
    return {.number = key.number, .value = bytesValue(resource)};
}

namespace control_flag {
inline constexpr std::uint32_t visible = 1u << 0;
inline constexpr std::uint32_t disabled = 1u << 1;
inline constexpr std::uint32_t tabStop = 1u << 2;
}  // namespace control_flag

// One record of a window template: the window itself (record 0) or one control.
struct ControlRecord {
    std::uint32_t id = 0;
    ControlKind kind;
    std::string_view name;
    std::uint32_t parent = 0;  // 0: the window
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string_view mousePointer;  // empty: the arrow
    std::string_view tag;
    std::uint32_t flags = 0;
    std::span<const EventBinding> events;
    std::span<const StoredProperty> properties;
};

// A window and its controls; record 0 is the window.
struct WindowTemplate {
    std::span<const ControlRecord> records;
};

}  // namespace tessvane::ui
