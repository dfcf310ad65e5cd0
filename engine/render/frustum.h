#pragma once
// Culling volumes: the planes of a view-projection matrix and the world
// bounding sphere of a draw item, tested against each other.
#include "engine/math/math.h"

namespace Engine {

struct DrawItem;

/// A sphere in world space.
struct BoundingSphere {
    Vector3 centre{0, 0, 0};  ///< World position.
    float radius = 0;         ///< World units, never negative.
};

/// The sphere around the object-space box [min, max], moved and scaled (by
/// its largest axis scale) with `model`.
BoundingSphere WorldBounds(const Matrix4& model, Vector3 min, Vector3 max);
/// WorldBounds of the item's mesh bounds. The item must have a mesh.
BoundingSphere WorldBounds(const DrawItem& item);

class Frustum {
public:
    /// Planes in the order left, right, bottom, top, near, far.
    static constexpr int kSidePlanes = 4;  ///< The first four: left, right, bottom, top.
    static constexpr int kAllPlanes = 6;

    /// The planes of clip space for `viewProjection`, normalised.
    explicit Frustum(const Matrix4& viewProjection);

    /// Whether the sphere reaches inside the first `planes` planes (kAllPlanes:
    /// the whole volume; kSidePlanes: the volume unbounded in depth).
    bool Touches(const BoundingSphere& sphere, int planes = kAllPlanes) const;

private:
    Vector4 plane[kAllPlanes];
};

}  // namespace Engine
