#include "ui/kinds/trans_label.h"

#include "ui/kinds/label_text.h"
#include "ui/kinds/text_accessible.h"
#include "ui/kinds/trans_label_kind.h"

#include <QPainter>

namespace tessvane::ui {

TransLabel::TransLabel(const ui::ControlRecord& record, ui::WindowId window, QWidget* parent)
    : ui::Control(record, window, parent, translabel::kProperties) {
    // Erase nothing: whatever the parent painted stays under the text.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void TransLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ui::LabelTextLayout layout{.alignment = property(ui::translabel::alignment),
                                     .wordWrap = property(ui::translabel::wordWrap),
                                     .verticalAlignment = property(ui::translabel::verticalAlignment),
                                     .effect = property(ui::translabel::effect)};
    m_text.draw(painter, rect(), property(ui::translabel::text), fontProperty(ui::translabel::font),
                resolvedColour(ui::translabel::textColor), layout);
}

void TransLabel::propertyChanged(int) {
    // The area under the label is repainted first (the parent), then the label on top of it.
    if (parentWidget() != nullptr) {
        parentWidget()->update(geometry());
    }
    update();
}

Control* translabel::make(const ControlRecord& record, WindowId window, QWidget* parent) {
    return new TransLabel(record, window, parent);  // the parent widget owns it
}

QAccessibleInterface* translabel::accessible(Control& control) {
    return new TextAccessible(control, QAccessible::StaticText, translabel::text);
}

}  // namespace tessvane::ui
