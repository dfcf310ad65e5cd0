#pragma once
// The triangles of a mesh on the CPU side: one vertex format for everything the
// renderer draws (position, normal, texture coordinate, colour).
#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace Engine {

/// One vertex as the GPU reads it (48 bytes).
struct Vertex {
    Vector3 position{0, 0, 0};  ///< Object space.
    Vector3 normal{0, 1, 0};    ///< Object space, unit length.
    Vector2 uv{0, 0};           ///< Texture coordinate, v = 0 at the top of the picture.
    Vector4 color{1, 1, 1, 1};  ///< Linear RGBA, multiplied with the material colour.
};

struct MeshData {
    std::vector<Vertex> vertices;         ///< Shared by the triangles.
    std::vector<std::uint32_t> indices;   ///< Three per triangle, clockwise seen from outside.
    bool closed = false;  ///< The surface encloses a volume, so its back faces are never seen.

    /// Axis-aligned bounds of the vertices (zero size when empty).
    void Bounds(Vector3& min, Vector3& max) const;
};

}  // namespace Engine
