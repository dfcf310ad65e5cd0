#include "engine/ui/fill_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::UI {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

/// Angle of the start direction (counter-clockwise from +x).
float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right: return 0;
        case FillOrigin::Top: return kTurn / 4;
        case FillOrigin::Left: return kTurn / 2;
        case FillOrigin::Bottom: break;
    }
    return 3 * kTurn / 4;
}

/// The point where a ray from the centre at `angle` leaves the square.
Vector2 Edge(float angle) {
    const Vector2 d{std::cos(angle), std::sin(angle)};
    const float reach = std::max(std::abs(d.x), std::abs(d.y));
    return Vector2{0.5f, 0.5f} + d * (0.5f / reach);
}

void Add(FillTriangles& out, Vector2 a, Vector2 b, Vector2 c) {
    out.points[static_cast<std::size_t>(out.count++)] = a;
    out.points[static_cast<std::size_t>(out.count++)] = b;
    out.points[static_cast<std::size_t>(out.count++)] = c;
}

void AddRect(FillTriangles& out, Vector2 lo, Vector2 hi) {
    Add(out, lo, {hi.x, lo.y}, hi);
    Add(out, lo, hi, {lo.x, hi.y});
}

}  // namespace

FillTriangles FillShape(FillMethod method, FillOrigin origin, bool clockwise, float amount) {
    FillTriangles out;
    const float f = std::clamp(amount, 0.0f, 1.0f);
    if (f <= 0) return out;
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == FillOrigin::Right) AddRect(out, {1 - f, 0}, {1, 1});
            else AddRect(out, {0, 0}, {f, 1});
            return out;
        case FillMethod::Vertical:
            if (origin == FillOrigin::Top) AddRect(out, {0, 1 - f}, {1, 1});
            else AddRect(out, {0, 0}, {1, f});
            return out;
        case FillMethod::Radial360: break;
    }
    if (f >= 1) {
        AddRect(out, {0, 0}, {1, 1});
        return out;
    }
    // A fan from the centre: the start edge point, each corner the sweep passes,
    // and the end edge point. Corners lie at 1/8, 3/8, 5/8 and 7/8 of a turn from
    // any start direction.
    const float sign = clockwise ? -1.0f : 1.0f;
    const float start = StartAngle(origin);
    const Vector2 centre{0.5f, 0.5f};
    Vector2 previous = Edge(start);
    for (int k = 0; k < 4; ++k) {
        const float corner = (1.0f + 2.0f * static_cast<float>(k)) / 8.0f;
        if (corner >= f) break;
        const Vector2 next = Edge(start + sign * corner * kTurn);
        Add(out, centre, previous, next);
        previous = next;
    }
    Add(out, centre, previous, Edge(start + sign * f * kTurn));
    return out;
}

}  // namespace Engine::UI
