/*
 * Shapes here are functions that say whether a point is inside, and paints are functions that give
 * a colour at a point, so nothing is rasterised until a canvas fills one with the other. A fill
 * tests the centre of every fine sample and blends the paint into colour and alpha buffers that
 * persist between fills, so later fills cover earlier ones. Finishing averages each block of
 * samples into one pixel and leaves the buffers unchanged.
 */
#include "tools/portraits/paint.h"

#include <algorithm>
#include <cmath>

namespace Portraits {

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Takes 0xRRGGBB and ignores higher bits: 0xFF8000 gives about {1, 0.502, 0}.
Rgb Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 255) / 255, static_cast<float>((rgb >> 8) & 255) / 255,
            static_cast<float>(rgb & 255) / 255};
}

// The offset from the centre is projected onto the turned axes. Since y grows downwards, a
// positive turn, in radians, looks clockwise. Both radii must be non-zero, as they divide.
Region Ellipse(Point c, float rx, float ry, float turn) {
    const float cs = std::cos(turn), sn = std::sin(turn);
    return [=](Point p) {
        const float dx = p.x - c.x, dy = p.y - c.y;
        const float u = (dx * cs + dy * sn) / rx, v = (-dx * sn + dy * cs) / ry;
        return u * u + v * v <= 1;
    };
}

Region Stroke(Point a, Point c, Point b, float width) {
    // the curve as 24 straight pieces
    std::vector<Point> pts;
    for (int i = 0; i <= 24; ++i) {
        const float t = static_cast<float>(i) / 24, s = 1 - t;
        pts.push_back({s * s * a.x + 2 * s * t * c.x + t * t * b.x, s * s * a.y + 2 * s * t * c.y + t * t * b.y});
    }
    const float r = width / 2;
    return [pts, r](Point p) {
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const Point q = pts[i], e = pts[i + 1];
            const float ex = e.x - q.x, ey = e.y - q.y;
            const float len = ex * ex + ey * ey;
            // `len` is the squared length, so the quotient is already a fraction of the piece.
            // Coinciding points would divide by zero, hence the fallback to its start.
            float t = len > 0 ? ((p.x - q.x) * ex + (p.y - q.y) * ey) / len : 0;
            // Keeps the nearest point on the piece itself, which also gives the stroke round ends.
            t = std::clamp(t, 0.0f, 1.0f);
            const float dx = p.x - (q.x + ex * t), dy = p.y - (q.y + ey * t);
            if (dx * dx + dy * dy <= r * r) return true;
        }
        return false;
    };
}

Region Polygon(std::vector<Point> c) {
    return [c](Point p) {
        bool inside = false;
        // Counts the edges crossed to the right of the point. The y test comes first because it
        // rejects horizontal edges, which would divide by zero. With no corners the loop never
        // runs.
        for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
            if ((c[i].y > p.y) != (c[j].y > p.y) && p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
                inside = !inside;
        return inside;
    };
}

Region Intersect(Region a, Region b) {
    return [a, b](Point p) { return a(p) && b(p); };
}

Region Subtract(Region a, Region b) {
    return [a, b](Point p) { return a(p) && !b(p); };
}

Paint Flat(Rgb colour) {
    return [colour](Point) { return colour; };
}

Paint Lit(Rgb colour, Point c, float radius, float depth) {
    return [=](Point p) {
        // light from the upper left, a little from the front
        const float lx = -0.55f, ly = -0.65f;
        const float dx = (p.x - c.x) / radius, dy = (p.y - c.y) / radius;
        const float towards = -(dx * lx + dy * ly);           // -1 .. 1
        const float rim = std::min(1.0f, dx * dx + dy * dy);  // 0 centre .. 1 edge
        float k = 1 - depth * 0.5f * (1 - towards) * (0.4f + 0.6f * rim);
        // Keeps a large depth, or a point far outside the radius, from turning the colour black.
        k = std::max(0.3f, k);
        const Rgb warm{1.0f, 0.93f, 0.82f};  // the evening light tints what it reaches
        const Rgb lit{colour.r * warm.r, colour.g * warm.g, colour.b * warm.b};
        return Rgb{lit.r * k, lit.g * k, lit.b * k * 0.98f};
    };
}

Canvas::Canvas(int size, int supersample)
    : size(size), ss(supersample), n(size * supersample),
      pixels(static_cast<std::size_t>(n * n), Rgb{0, 0, 0}), alpha(static_cast<std::size_t>(n * n), 0) {}

Point Canvas::At(int x, int y) const {
    // The half step samples cell centres: with n = 4, x runs from -0.75 to 0.75.
    return {(static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2 - 1,
            (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2 - 1};
}

void Canvas::Fill(const Region& region, const Paint& paint, float opacity) {
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Point p = At(x, y);
            if (!region(p)) continue;
            const std::size_t i = static_cast<std::size_t>(y * n + x);
            pixels[i] = Mix(pixels[i], paint(p), opacity);
            // Coverage accumulates: two fills at 0.5 leave 0.75.
            alpha[i] = alpha[i] + (1 - alpha[i]) * opacity;
        }
}

std::vector<std::uint8_t> Canvas::Finish() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size * size * 4));
    // Adding 0.5 rounds to nearest; clamping comes before the cast, which is undefined for values
    // out of range.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v * 255 + 0.5f, 0.0f, 255.0f)); };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgb sum{0, 0, 0};
            float a = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const std::size_t i = static_cast<std::size_t>((y * ss + sy) * n + x * ss + sx);
                    // Weighting by alpha keeps untouched black samples from darkening edges: 4 red
                    // samples of 16 give full red with alpha 64.
                    sum = {sum.r + pixels[i].r * alpha[i], sum.g + pixels[i].g * alpha[i], sum.b + pixels[i].b * alpha[i]};
                    a += alpha[i];
                }
            const std::size_t o = static_cast<std::size_t>((y * size + x) * 4);
            out[o + 0] = byte(a > 0 ? sum.r / a : 0);
            out[o + 1] = byte(a > 0 ? sum.g / a : 0);
            out[o + 2] = byte(a > 0 ? sum.b / a : 0);
            out[o + 3] = byte(a / static_cast<float>(ss * ss));
        }
    return out;
}

}  // namespace Portraits
