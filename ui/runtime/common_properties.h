#pragma once

#include "ui/runtime/property_key.h"

#include <cstddef>
#include <iterator>
#include <span>

namespace tessvane::ui::common {

inline constexpr int kFirstNumber = 0;

// The properties every kind has, numbered from 0: place (in the parent's client area) and outer
// size, tag, flags and pointer (empty: the arrow). The geometry is read from the widget as it is;
// these defaults only fill the table.
// clang-format off
inline constexpr PropertySpec kProperties[] = {
    {"left", integerValue(0)},
    {"top", integerValue(0)},
    {"width", integerValue(0)},
    {"height", integerValue(0)},
    {"tag", textValue("")},
    {"visible", booleanValue(true)},
    {"disabled", booleanValue(false)},
    {"mousePointer", textValue("")},
};
// clang-format on
static_assert(std::size(kProperties) == kFirstKindSpecific);

inline constexpr auto left = propertyKey<std::int32_t>(kProperties, "left", kFirstNumber);
inline constexpr auto top = propertyKey<std::int32_t>(kProperties, "top", kFirstNumber);
inline constexpr auto width = propertyKey<std::int32_t>(kProperties, "width", kFirstNumber);
inline constexpr auto height = propertyKey<std::int32_t>(kProperties, "height", kFirstNumber);
inline constexpr auto tag = propertyKey<std::string>(kProperties, "tag", kFirstNumber);
inline constexpr auto visible = propertyKey<bool>(kProperties, "visible", kFirstNumber);
inline constexpr auto disabled = propertyKey<bool>(kProperties, "disabled", kFirstNumber);
inline constexpr auto mousePointer = propertyKey<std::string>(kProperties, "mousePointer", kFirstNumber);

}  // namespace tessvane::ui::common

namespace tessvane::ui {

// The description of one property of a kind whose own table is kindProperties, the common ones
// 0 to 7 included; none when the kind has no such number.
[[nodiscard]] constexpr const PropertySpec* findProperty(std::span<const PropertySpec> kindProperties, int number) {
    if (number < 0) {
        return nullptr;
    }
    if (number < kFirstKindSpecific) {
        return &common::kProperties[number];
    }
    const auto index = static_cast<std::size_t>(number - kFirstKindSpecific);
    return index < kindProperties.size() ? &kindProperties[index] : nullptr;
}

}  // namespace tessvane::ui
