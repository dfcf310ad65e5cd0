#pragma once
// The part of an image a fill amount shows, as triangles in the image's
// normalized square (0,0 bottom-left .. 1,1 top-right). The same points serve
// as texture coordinates, so a filled image shows the matching part of its
// sprite. Radial fills sweep around the centre in that square, so the sweep
// reaches a corner at each eighth of the turn whatever the image's shape.
#include <array>

#include "engine/math/math.h"

namespace Engine::UI {

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Where a fill starts. Horizontal: Left or Right; Vertical: Bottom or Top;
/// Radial360: Bottom, Right, Top or Left (the direction the sweep starts in).
enum class FillOrigin { Bottom, Right, Top, Left };

/// Triangles of a fill, three points each.
struct FillTriangles {
    std::array<Vector2, 15> points{};  ///< Room for the five triangles of a nearly full sweep.
    int count = 0;                     ///< Points used (a multiple of 3).
};

/// The filled part for `amount` (clamped to 0..1). `clockwise` is the sweep
/// direction of radial fills as seen on the screen.
FillTriangles FillShape(FillMethod method, FillOrigin origin, bool clockwise, float amount);

}  // namespace Engine::UI
