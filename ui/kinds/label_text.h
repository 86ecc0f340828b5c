#pragma once

#include "ui/runtime/property_domains.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// A label's text broken into lines once and drawn from those lines as often as asked: breaking
// a text into runs, shaping them and setting the lines costs many times what drawing the glyphs
// does, and a label over an animation draws its text again with every frame. The lines are made
// anew when the text, the font, the wrapping or (for wrapped text) the width changes; colour,
// alignment and effect are applied at each draw. Draws exactly what drawLabelText draws.
class LabelTextCache {
public:
    void draw(QPainter& painter, const QRect& area, std::string_view text, const QFont& font, const QColor& colour,
              const LabelTextLayout& layout);

    // A text set in lines for one font and width.
    struct Lines {
        std::vector<std::unique_ptr<QTextLayout>> paragraphs;
        std::vector<QTextLine> lines;  // of the paragraphs; an invalid line stands for an empty paragraph
        int lineHeight = 0;
        int baselineOffset = 0;  // from the top of a line's box to where its glyphs sit centred
    };

private:
    bool m_valid = false;
    std::string m_text;
    QFont m_font;
    bool m_wrap = false;
    int m_width = 0;
    Lines m_lines;
};

}  // namespace tessvane::ui
