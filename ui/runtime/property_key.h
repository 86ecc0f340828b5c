#pragma once

// A kind's properties are one constexpr table of rows, in number order: a row's number is its
// place in the table counted from the kind's first number. The code names a property by a typed
// key taken from that table at compile time, so no number is written twice and a key cannot
// claim another type than its row stores.

#include "base/byte_buffer.h"
#include "ui/runtime/property_domains.h"
#include "ui/runtime/property_value.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace tessvane::ui {

// Numbers 0 to 7 are common to every kind; a kind's own properties count on from here.
inline constexpr int kFirstKindSpecific = 8;

// One row of a kind's table: the property's name and the value it has when the template stores
// none, which also gives its type and, for a closed set of values, its domain.
struct PropertySpec {
    std::string_view name;
    StoredValue defaultValue;
};

// A property of a kind, with the type a control reads it as: std::int32_t, Colour, bool,
// std::string, ByteBuffer or the enum of its domain. A key is its number wherever the numbered
// interface asks for one (getProperty, setProperty, a changed property's number).
template <typename T>
struct PropertyKey {
    int number = 0;

    constexpr operator int() const noexcept { return number; }
};

// Whether a row stores values of type T.
template <typename T>
[[nodiscard]] constexpr bool storesType(const StoredValue& value) {
    if constexpr (PropertyEnum<T>) {
        return value.type == PropertyType::integer && value.domain == DomainOf<T>::name;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return value.type == PropertyType::integer && value.domain.empty();
    } else if constexpr (std::is_same_v<T, Colour>) {
        return value.type == PropertyType::colour;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value.type == PropertyType::boolean;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.type == PropertyType::text;
    } else if constexpr (std::is_same_v<T, ByteBuffer>) {
        return value.type == PropertyType::bytes;
    } else {
        return false;
    }
}

// The key of the row called name. Evaluated at compile time only: a name the table lacks, or a
// type the row does not store, stops the build here.
template <typename T>
[[nodiscard]] consteval PropertyKey<T> propertyKey(std::span<const PropertySpec> table, std::string_view name,
                                                   int firstNumber = kFirstKindSpecific) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name) {
            if (!storesType<T>(table[i].defaultValue)) {
                throw "the key's type is not the type its row stores";
            }
            return PropertyKey<T>{.number = firstNumber + static_cast<int>(i)};
        }
    }
    throw "the table has no property of this name";
}

}  // namespace tessvane::ui
