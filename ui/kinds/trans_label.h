#pragma once

#include "ui/runtime/control.h"
#include "ui/kinds/label_text.h"

namespace tessvane::ui {

// A text over a picture box: it paints no background of its own, so the box shows through,
// and it catches the double-clicks on the box it covers.
class TransLabel : public ui::Control {
    Q_OBJECT

public:
    TransLabel(const ui::ControlRecord& record, ui::WindowId window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void propertyChanged(int number) override;

private:
    // The label is drawn again over every frame of an animation under it; its lines are set
    // once.
    ui::LabelTextCache m_text;
};

}  // namespace tessvane::ui
