#pragma once

// Switching the styled look on and off for the whole application.

namespace tessvane::style {

// Switches the styled look off, and for a scheme of 1, 2 or 3 on again with that scheme, for every
// present and future widget of the application. Returns true when the styled look is on afterwards.
[[nodiscard]] bool setVisualStyle(int scheme);

// The scheme of the styled look now in place, 0 when it is off.
[[nodiscard]] int currentVisualScheme();

}  // namespace tessvane::style
