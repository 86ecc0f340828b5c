#pragma once

// The drawing vocabulary the pictures are made of: colours in 0..255 per channel that blend,
// and shapes that tell how far a point lies from them.

namespace tessvane::assets::generator {

struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
};

[[nodiscard]] Colour mix(const Colour& under, const Colour& over, double amount);
[[nodiscard]] Colour scaled(const Colour& colour, double factor);
[[nodiscard]] double clamp01(double value);
[[nodiscard]] double smoothStep(double edge0, double edge1, double value);

// Signed distance from a point to a rounded rectangle: negative inside, positive outside.
struct RoundedRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double radius = 0;

    [[nodiscard]] double distance(double x, double y) const;
    [[nodiscard]] bool contains(double x, double y) const { return distance(x, y) < 0.0; }
};

// Distance from a point to the segment from (x0, y0) to (x1, y1).
[[nodiscard]] double segmentDistance(double x, double y, double x0, double y0, double x1, double y1);

}  // namespace tessvane::assets::generator
