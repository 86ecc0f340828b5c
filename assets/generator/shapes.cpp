/*
 * Colour blending and distance measures for drawing: mix and scaled work on each channel
 * separately, smoothStep turns a clamped ratio into an eased weight, and the rounded rectangle and
 * segment each give a point's distance to a shape.
 */
#include "assets/generator/shapes.h"

#include <algorithm>
#include <cmath>

namespace tessvane::assets::generator {

Colour mix(const Colour& under, const Colour& over, double amount) {
    return {under.red + (over.red - under.red) * amount, under.green + (over.green - under.green) * amount,
            under.blue + (over.blue - under.blue) * amount};
}

Colour scaled(const Colour& colour, double factor) {
    return {colour.red * factor, colour.green * factor, colour.blue * factor};
}

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

double smoothStep(double edge0, double edge1, double value) {
    // The ratio is clamped first, so values outside the edges give exactly 0 or 1: with edges 0
    // and 2, a value of 1 gives t 0.5 and the result 0.5.
    const double t = clamp01((value - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

double RoundedRect::distance(double x, double y) const {
    const double centreX = (left + right) / 2.0;
    const double centreY = (top + bottom) / 2.0;
    // How far the point lies beyond the straight part of the edge. For left 0, right 10 and radius
    // 2, x = 10 gives 5 - 3 = 2.
    const double qx = std::abs(x - centreX) - ((right - left) / 2.0 - radius);
    const double qy = std::abs(y - centreY) - ((bottom - top) / 2.0 - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    // Inside, both q are negative and the larger one plus the negative radius gives the depth.
    // Outside, the rounded corner's distance applies.
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

double segmentDistance(double x, double y, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    // The point's projection onto the segment, clamped so that the nearest point stays between the
    // two ends.
    const double t = clamp01(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy));
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

}  // namespace tessvane::assets::generator
