#pragma once

#include <QPainter>

namespace tessvane::platform {

// Saves the painter's state when made and restores it when it goes out of scope, so a painter
// handed in comes back as it was, whatever way the drawing ends.
class SavedPainterState {
public:
    explicit SavedPainterState(QPainter& painter) : m_painter(painter) { m_painter.save(); }
    ~SavedPainterState() { m_painter.restore(); }
    SavedPainterState(const SavedPainterState&) = delete;
    SavedPainterState& operator=(const SavedPainterState&) = delete;

private:
    QPainter& m_painter;
};

}  // namespace tessvane::platform
