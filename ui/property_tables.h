#pragma once

#include "ui/control_kind.h"
#include "ui/property_key.h"

#include <span>

namespace tessvane::ui {

// A kind's own properties, numbered from kFirstKindSpecific in table order.
[[nodiscard]] std::span<const PropertySpec> propertyTable(ControlKind kind);

// The description of one property of a kind, the common ones 0 to 7 included; none when the kind
// has no such number.
[[nodiscard]] const PropertySpec* findProperty(ControlKind kind, int number);

}  // namespace tessvane::ui
