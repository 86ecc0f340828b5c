#include "assets/generator/icon_design.h"

#include <algorithm>
#include <cmath>

namespace tessvane::assets::generator {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSwirlLastAngle = 2.4 * kPi;

// The square's place: filling a 16 × 16 icon, or at the lower left of a larger one.
[[nodiscard]] RoundedRect squareFor(double s, double side, bool fillsIcon) {
    if (fillsIcon) {
        return {.left = 0.0, .top = 0.0, .right = s, .bottom = s, .radius = 3.5};
    }
    return {.left = 0.02 * s,
            .top = s - 0.06 * s - side,
            .right = 0.02 * s + side,
            .bottom = s - 0.06 * s,
            .radius = 0.13 * s};
}

}  // namespace

IconDesign::IconDesign(int size)
    : m_size(size),
      m_squareFillsIcon(size <= 16),
      m_side(m_squareFillsIcon ? size : 0.62 * size),
      m_square(squareFor(size, m_side, m_squareFillsIcon)),
      m_shadowOffset(size / 32.0),
      m_swirlCentreX(0.67 * size),
      m_swirlCentreY(0.33 * size),
      m_swirlA(0.03 * size),
      m_swirlB(0.036 * size),
      m_swirlStroke(std::max(2.0, 0.085 * size)) {}

int IconDesign::colourAt(double x, double y) const {
    if (m_square.contains(x, y)) {
        return emblemColourAt(x, y);
    }
    if (m_squareFillsIcon) {
        return kTransparent;
    }
    if (m_square.contains(x - m_shadowOffset, y - m_shadowOffset)) {
        return kGrey;
    }
    return onSwirl(x, y) ? kLightGrey : kWhite;
}

// The emblem in the square, measured in a unit square (0..1 on both axes, y downward). At
// small sizes the bar and the strokes keep a width of about a pixel and more, so they never
// fall between the pixels.
int IconDesign::emblemColourAt(double x, double y) const {
    const double u = (x - m_square.left) / m_side;
    const double v = (y - m_square.top) / m_side;
    const double pixel = 1.0 / m_side;
    // The white bar across the top.
    if (v >= 0.16 && v <= 0.16 + std::max(0.13, 2.0 * pixel) && u >= 0.14 && u <= 0.86) {
        return kWhite;
    }
    // Three white strokes slanting up to the right below it.
    const double halfStroke = std::max(0.055, 0.62 * pixel);
    for (const double start : {0.16, 0.42, 0.68}) {
        if (segmentDistance(u, v, start, 0.86, start + 0.18, 0.44) <= halfStroke) {
            return kWhite;
        }
    }
    return kDarkCyan;
}

bool IconDesign::onSwirl(double x, double y) const {
    const double radius = std::hypot(x - m_swirlCentreX, y - m_swirlCentreY);
    double angle = std::atan2(y - m_swirlCentreY, x - m_swirlCentreX);
    if (angle < 0.0) {
        angle += 2.0 * kPi;
    }
    // A point's angle stands for itself and for itself one turn further out.
    for (int turn = 0; turn < 2; ++turn) {
        const double theta = angle + 2.0 * kPi * turn;
        if (theta > kSwirlLastAngle) {
            break;
        }
        const double halfWidth = m_swirlStroke / 2.0 * (0.35 + 0.65 * theta / kSwirlLastAngle);
        if (std::abs(radius - (m_swirlA + m_swirlB * theta)) <= halfWidth) {
            return true;
        }
    }
    return false;
}

}  // namespace tessvane::assets::generator
