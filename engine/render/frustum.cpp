/*
 * Builds bounding spheres and clip planes in world space, then rejects a sphere once it lies
 * wholly behind one plane.
 */
#include "engine/render/frustum.h"

#include <algorithm>

#include "engine/render/gpu_mesh.h"
#include "engine/render/render_frame.h"

namespace Engine {

BoundingSphere WorldBounds(const Matrix4& model, Vector3 min, Vector3 max) {
    const Vector3 c = (min + max) * 0.5f;
    const Vector3 e = (max - min) * 0.5f;
    // The largest axis scale keeps the sphere around the whole box: scales 1, 3, 1 triple the
    // radius.
    const float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                                  glm::length(Vector3(model[2]))});
    return {Vector3(model * Vector4(c, 1)), glm::length(e) * scale};
}

BoundingSphere WorldBounds(const DrawItem& item) {
    return WorldBounds(item.model, item.mesh->boundsMin, item.mesh->boundsMax);
}

Frustum::Frustum(const Matrix4& m) {
    for (int i = 0; i < 3; ++i) {
        // Clip space requires -w <= x <= w, so the fourth matrix row plus or minus row i gives
        // each pair of planes.
        plane[2 * i] = Vector4(m[0][3] + m[0][i], m[1][3] + m[1][i], m[2][3] + m[2][i], m[3][3] + m[3][i]);
        plane[2 * i + 1] = Vector4(m[0][3] - m[0][i], m[1][3] - m[1][i], m[2][3] - m[2][i], m[3][3] - m[3][i]);
    }
    // Unit normals make the plane test a true distance, comparable with a radius.
    for (Vector4& p : plane) p /= glm::length(Vector3(p));
}

bool Frustum::Touches(const BoundingSphere& sphere, int planes) const {
    for (int i = 0; i < planes; ++i)
        if (glm::dot(Vector3(plane[i]), sphere.centre) + plane[i].w < -sphere.radius) return false;
    return true;
}

}  // namespace Engine
