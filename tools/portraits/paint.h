#pragma once
// A small painter for portraits: filled shapes with soft light, drawn over
// each other in order on a square canvas, supersampled for smooth edges.
// Coordinates are in portrait units: x from -1 (left) to 1 (right), y from
// -1 (top) to 1 (bottom).
#include <cstdint>
#include <functional>
#include <vector>

namespace Portraits {

struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t);
Rgb Hex(unsigned rgb);

struct Point {
    float x, y;
};

/// A region of the canvas: true where the point is inside.
using Region = std::function<bool(Point)>;

Region Ellipse(Point centre, float rx, float ry, float turn = 0);
/// A stroke along a quadratic curve from a over control c to b, `width` across.
Region Stroke(Point a, Point c, Point b, float width);
/// Inside the closed polygon (even-odd).
Region Polygon(std::vector<Point> corners);
Region Intersect(Region a, Region b);
Region Subtract(Region a, Region b);

/// How a layer is lit: colour at a point.
using Paint = std::function<Rgb(Point)>;
Paint Flat(Rgb colour);
/// Lit from the upper left: lighter towards `light`, darker away, by `depth`.
Paint Lit(Rgb colour, Point centre, float radius, float depth = 0.35f);

class Canvas {
public:
    Canvas(int size, int supersample);
    void Fill(const Region& region, const Paint& paint, float opacity = 1);
    /// RGBA rows, top first, `size` × `size`; outside the round frame transparent.
    std::vector<std::uint8_t> Finish() const;

private:
    Point At(int x, int y) const;
    int size, ss, n;
    std::vector<Rgb> pixels;
    std::vector<float> alpha;
};

}  // namespace Portraits
