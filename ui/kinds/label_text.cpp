#include "ui/kinds/label_text.h"

#include "platform/saved_painter_state.h"

#include <QFontMetrics>

namespace tessvane::ui {
namespace {

// Lines are set at the font's size plus a small gap, as desktop dialogs set their text; the
// CJK face's own line spacing is much looser and would push the instructions out of their label.
int lineHeightFor(const QFont& font) {
    const QFontMetrics metrics(font);
    return font.pixelSize() > 0 ? font.pixelSize() + 2 : metrics.height();
}

// Lays the text out in lines no wider than width (any width when not wrapping).
[[nodiscard]] LabelTextCache::Lines setInLines(const QString& text, const QFont& font, int width, bool wrap) {
    LabelTextCache::Lines set;
    const QStringList paragraphs =
        wrap ? text.split(QLatin1Char('\n')) : QStringList{QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))};
    set.paragraphs.reserve(static_cast<std::size_t>(paragraphs.size()));
    for (const QString& paragraph : paragraphs) {
        QTextLayout& layout = *set.paragraphs.emplace_back(std::make_unique<QTextLayout>(paragraph, font));
        QTextOption option;
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrap ? width : 1e6);
        }
        layout.endLayout();
        if (layout.lineCount() == 0) {
            set.lines.emplace_back();  // an empty paragraph still takes a line
        }
        for (int index = 0; index < layout.lineCount(); ++index) {
            set.lines.push_back(layout.lineAt(index));
        }
    }
    set.lineHeight = lineHeightFor(font);
    const QFontMetrics metrics(font);
    set.baselineOffset = (set.lineHeight + metrics.ascent() - metrics.descent()) / 2;
    return set;
}

void drawLines(QPainter& painter, const QRect& area, const LabelTextCache::Lines& set, const QFont& font,
               const QColor& colour, const LabelTextLayout& layout) {
    const int blockHeight = set.lineHeight * static_cast<int>(set.lines.size());
    int top = area.top();
    if (!layout.wordWrap) {
        // Wrapped text runs from the top; a single line follows the vertical alignment.
        if (layout.verticalAlignment == VerticalAlignment::middle) {
            top += (area.height() - blockHeight) / 2;
        } else if (layout.verticalAlignment == VerticalAlignment::bottom) {
            top += area.height() - blockHeight;
        }
    }

    const auto drawAt = [&](const QPoint& offset, const QColor& pen) {
        painter.setPen(pen);
        int y = top;
        for (const QTextLine& line : set.lines) {
            if (line.isValid()) {
                const double lineWidth = line.naturalTextWidth();
                double x = area.left();
                if (layout.alignment == Alignment::centre) {
                    x += (area.width() - lineWidth) / 2;
                } else if (layout.alignment == Alignment::right) {
                    x += area.width() - lineWidth;
                }
                line.draw(&painter, QPointF(x + offset.x(), y + set.baselineOffset - line.ascent() + offset.y()));
            }
            y += set.lineHeight;
        }
    };

    const platform::SavedPainterState saved(painter);
    painter.setFont(font);
    painter.setBackgroundMode(Qt::TransparentMode);
    switch (layout.effect) {
        case LabelEffect::raised:  // white one pixel right and down, then the text colour in place
            drawAt({1, 1}, Qt::white);
            drawAt({0, 0}, colour);
            break;
        case LabelEffect::sunken:  // white in place, then the text colour one pixel right and down
            drawAt({0, 0}, Qt::white);
            drawAt({1, 1}, colour);
            break;
        case LabelEffect::shadowed:  // black two pixels right and down, then the text colour in place
            drawAt({2, 2}, Qt::black);
            drawAt({0, 0}, colour);
            break;
        case LabelEffect::plain:
            drawAt({0, 0}, colour);
            break;
    }
}

}  // namespace

QString displayText(std::string_view text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

void drawLabelText(QPainter& painter, const QRect& area, const QString& text, const QFont& font, const QColor& colour,
                   const LabelTextLayout& layout) {
    if (text.isEmpty()) {
        return;
    }
    drawLines(painter, area, setInLines(text, font, area.width(), layout.wordWrap), font, colour, layout);
}

void LabelTextCache::draw(QPainter& painter, const QRect& area, std::string_view text, const QFont& font,
                          const QColor& colour, const LabelTextLayout& layout) {
    if (text.empty()) {
        return;
    }
    // Unwrapped lines do not depend on the width.
    const bool sameWidth = !layout.wordWrap || m_width == area.width();
    if (!m_valid || m_text != text || m_wrap != layout.wordWrap || !sameWidth || m_font != font) {
        m_valid = false;  // stays so if setting the lines throws
        m_lines = setInLines(displayText(text), font, area.width(), layout.wordWrap);
        m_text = text;
        m_font = font;
        m_wrap = layout.wordWrap;
        m_width = area.width();
        m_valid = true;
    }
    drawLines(painter, area, m_lines, font, colour, layout);
}

}  // namespace tessvane::ui
