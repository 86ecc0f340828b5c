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

// Event 0 of a window (created), of a button (clicked) and of a canvas (repaint).
inline constexpr int kWindowCreated = 0;
inline constexpr int kButtonClicked = 0;
inline constexpr int kCanvasRepaint = 0;

}  // namespace tessvane::ui
