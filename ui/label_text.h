#pragma once

#include "ui/property_domains.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

#include <string_view>

namespace tessvane::ui {

// How a label lays its text out, straight from its properties.
struct LabelTextLayout {
    Alignment alignment = Alignment::left;
    bool wordWrap = false;                                            // wrapped text starts at the top
    VerticalAlignment verticalAlignment = VerticalAlignment::middle;  // single line only
    LabelEffect effect = LabelEffect::plain;
};

// A template text as the toolkit shows it: "\r\n" becomes a line break.
[[nodiscard]] QString displayText(std::string_view text);

// Draws text in area with a transparent background, with the layout's alignment and effect.
void drawLabelText(QPainter& painter, const QRect& area, const QString& text, const QFont& font, const QColor& colour,
                   const LabelTextLayout& layout);

}  // namespace tessvane::ui
