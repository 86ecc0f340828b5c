#pragma once

#include <string_view>

namespace tessvane::ui {

// A control kind, known by its class name ("PicBox", "Button"). The runtime knows no kind of its
// own: the kinds a template may name are the ones the application hands it (kinds_in_use.h).
struct ControlKind {
    std::string_view name;

    friend constexpr bool operator==(ControlKind, ControlKind) = default;
};

}  // namespace tessvane::ui
