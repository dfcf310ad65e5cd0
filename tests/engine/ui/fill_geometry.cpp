// Fill shapes: which part of an image each fill method, origin, direction and
// amount covers, checked point by point against the rule it stands for.
#include "engine/ui/fill_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <numbers>

using namespace Engine;
using namespace Engine::UI;

namespace {

// Twice the signed area of the triangle a, b, p: the sign tells on which side of the line from a
// to b the point lies, and 0 means on it.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Takes the points three at a time. A point is outside a triangle only if its three signs are
// mixed, so either winding works and a point on an edge counts as inside.
bool InTriangles(const FillTriangles& t, Vector2 p) {
    for (int i = 0; i < t.count; i += 3) {
        const Vector2 a = t.points[static_cast<std::size_t>(i)], b = t.points[static_cast<std::size_t>(i + 1)],
                      c = t.points[static_cast<std::size_t>(i + 2)];
        const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

/// The fraction of a turn, in the sweep direction, from the origin direction to the direction of p.
float Sweep(Vector2 p, FillOrigin origin, bool clockwise) {
    const float start = origin == FillOrigin::Right  ? 0
                        : origin == FillOrigin::Top  ? 90
                        : origin == FillOrigin::Left ? 180
                                                     : 270;
    // Angles are taken around the centre of the unit square with y pointing up. For (0.25, 0.5),
    // Bottom and clockwise: 180 - 270 = -90, negated to 90, which is 0.25 of a turn.
    float degrees = std::atan2(p.y - 0.5f, p.x - 0.5f) * 180 / std::numbers::pi_v<float> - start;
    if (clockwise) degrees = -degrees;
    degrees = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so negative angles are moved into 0 to 360 here.
    if (degrees < 0) degrees += 360;
    return degrees / 360;
}

// One fill setting to check. The expected result uses clockwise for the radial method only.
struct Case {
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
};

TEST(UIFillGeometry, FilledPartMatchesTheFillRule) {
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, true},   {FillMethod::Horizontal, FillOrigin::Right, true},
        {FillMethod::Vertical, FillOrigin::Bottom, true},   {FillMethod::Vertical, FillOrigin::Top, true},
        {FillMethod::Radial360, FillOrigin::Bottom, true},  {FillMethod::Radial360, FillOrigin::Bottom, false},
        {FillMethod::Radial360, FillOrigin::Right, true},   {FillMethod::Radial360, FillOrigin::Top, false},
        {FillMethod::Radial360, FillOrigin::Left, true},
    };
    // Values below 0 and above 1 go to FillShape as they are, while the expected result uses the
    // clamped f, so FillShape has to treat them as 0 and 1. At 0.125 and 0.625 a radial cut runs
    // exactly through a corner of the square.
    const float amounts[] = {-0.5f, 0, 0.05f, 0.125f, 0.3f, 0.5f, 0.625f, 0.77f, 0.99f, 1, 1.5f};
    constexpr int kGrid = 41;
    for (const Case& c : cases) {
        for (float amount : amounts) {
            const float f = std::clamp(amount, 0.0f, 1.0f);
            const FillTriangles shape = FillShape(c.method, c.origin, c.clockwise, amount);
            ASSERT_EQ(shape.count % 3, 0);
            int wrong = 0;
            for (int iy = 0; iy < kGrid; ++iy)
                for (int ix = 0; ix < kGrid; ++ix) {
                    // The centre of a grid cell, so no sample lies on the border of the square.
                    const Vector2 p{(static_cast<float>(ix) + 0.5f) / kGrid, (static_cast<float>(iy) + 0.5f) / kGrid};
                    float along = 0;  // how far into the fill the point lies, compared with f
                    switch (c.method) {
                        case FillMethod::Horizontal: along = c.origin == FillOrigin::Right ? 1 - p.x : p.x; break;
                        case FillMethod::Vertical: along = c.origin == FillOrigin::Top ? 1 - p.y : p.y; break;
                        case FillMethod::Radial360: along = Sweep(p, c.origin, c.clockwise); break;
                    }
                    // Points on the cut, on the start line or at the centre belong to either side.
                    if (glm::length(p - Vector2{0.5f, 0.5f}) < 0.01f || std::abs(along - f) < 0.003f || along < 0.003f || along > 0.997f) continue;
                    const bool expected = f >= 1 || along < f;
                    // Mismatches are counted and reported once per shape, rather than up to 41 *
                    // 41 = 1681 times.
                    if (InTriangles(shape, p) != expected) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << "method " << static_cast<int>(c.method) << " origin " << static_cast<int>(c.origin)
                                << (c.clockwise ? " clockwise" : " anticlockwise") << " amount " << amount;
        }
    }
}

// Fixed points that do not rely on Sweep, so a mistake shared by the rule above and FillShape
// would show here. Clockwise from the bottom leads first to the left: (0.1, 0.9) lies at 0.375 of
// a turn, inside the half, and (0.9, 0.1) at 0.875, outside it.
TEST(UIFillGeometry, HalfARadialFillFromTheBottomClockwiseIsTheLeftHalf) {
    const FillTriangles half = FillShape(FillMethod::Radial360, FillOrigin::Bottom, true, 0.5f);
    EXPECT_TRUE(InTriangles(half, {0.25f, 0.5f}));
    EXPECT_TRUE(InTriangles(half, {0.1f, 0.9f}));
    EXPECT_FALSE(InTriangles(half, {0.75f, 0.5f}));
    EXPECT_FALSE(InTriangles(half, {0.9f, 0.1f}));
}

}  // namespace
