#pragma once
// Triangles in object space, shared by mesh colliders, their debug drawing and
// the navigation bake. A height field (the terrain) is turned into the same form.
#include <vector>

#include "engine/math/math.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Engine::Physics {

struct TriangleMesh {
    std::vector<Vector3> vertices;  ///< Object-space positions.
    std::vector<int> indices;       ///< Three per triangle, into `vertices`.
};

/// A height-field terrain as the renderer draws it: (resolution + 1)^2 samples in
/// row order (z rows, x columns), each 0..1 of size.y, spanning size.x by size.z
/// from the origin. Triangles wind clockwise seen from above.
struct HeightFieldDesc {
    static void Describe(TypeBuilder<HeightFieldDesc>& t);
    std::vector<float> heights;  ///< (resolution + 1)^2 samples, 0..1.
    int resolution = 0;          ///< Cells per side.
    Vector3 size{1, 1, 1};       ///< Extent in x, height scale in y, extent in z.
};

/// The triangles of a height field; false (and `out` emptied) when the sample
/// count does not match the resolution.
bool HeightFieldTriangles(const HeightFieldDesc& field, TriangleMesh& out);

/// The twelve triangles of a box of `size` centred on `center`, facing outwards.
void AppendBox(Vector3 center, Vector3 size, TriangleMesh& out);

}  // namespace Engine::Physics
