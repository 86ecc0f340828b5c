#pragma once

#include "style/style_scheme.h"

#include <QColor>
#include <QProxyStyle>

namespace tessvane::style {

// The styled look of the whole application: gradient faces, one-pixel rounded frames in the scheme's
// colour and a highlight under the mouse, for push buttons, check boxes, radio buttons, group boxes,
// single and multi-line edit fields, combo boxes with their drop-down lists and spin boxes. Every other
// control (scroll bars, item views, tool buttons, ...) keeps the plain look it is built on, and so
// does the application palette, so the face colour is the same with the style on or off.
class VisualStyle : public QProxyStyle {
    Q_OBJECT

public:
    explicit VisualStyle(StyleScheme scheme);

    [[nodiscard]] StyleScheme scheme() const { return m_scheme; }

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    [[nodiscard]] QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                       const QWidget* widget = nullptr) const override;
    [[nodiscard]] QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                         const QWidget* widget = nullptr) const override;
    [[nodiscard]] int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                                  const QWidget* widget = nullptr) const override;

private:
    StyleScheme m_scheme;
    QColor m_frame;
};

}  // namespace tessvane::style
