#pragma once

#include <QWidget>

namespace tessvane::ui {

// Paints a widget at once, and with it whatever else of its window waits to be painted, for the
// sake of what lies around the controls' contents (the frame the platform draws around a
// window, say) when nothing they show has changed: letting a window's held updates go, for one,
// asks every control in it to repaint although none has changed. A control that keeps no copy
// of what it shows paints the pixels it holds for such a paint, where any other paint would
// start it afresh.
void repaintKeepingContents(QWidget& widget);

// Whether the paint under way is one of repaintKeepingContents.
[[nodiscard]] bool repaintKeepsContents() noexcept;

}  // namespace tessvane::ui
