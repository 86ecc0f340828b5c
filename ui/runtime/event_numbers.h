#pragma once

namespace tessvane::ui {

// Common event numbers; kind-specific events count from 0.
namespace common_event {
inline constexpr int leftButtonDown = -1;
inline constexpr int leftButtonUp = -2;
inline constexpr int doubleClicked = -3;
inline constexpr int rightButtonDown = -4;
inline constexpr int rightButtonUp = -5;
inline constexpr int mouseMoved = -6;
}  // namespace common_event

// Event 0 of a window: created, raised by loadWindow once the window is built and before it is
// shown. The other kinds number their own events beside their properties.
inline constexpr int kWindowCreated = 0;

}  // namespace tessvane::ui
