#pragma once
// Procedural meshes, centred on the origin unless said otherwise, with the
// sizes of the usual unit primitives.
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh_data.h"

namespace Engine::Primitives {

MeshData Box();                        ///< 1 x 1 x 1 cube.
MeshData Sphere(int segments = 32);    ///< Radius 0.5.
MeshData Capsule(int segments = 24);   ///< Radius 0.5, 2 tall along y.
MeshData Cylinder(int segments = 32);  ///< Radius 0.5, 2 tall along y, capped.
MeshData Cone(int segments = 32);      ///< Base radius 0.5 at y = 0, apex at y = 1.
MeshData Plane(int cells = 10);        ///< 10 x 10 in x and z, facing +y.

/// The template of a tapered capsule between two joints: each vertex's
/// position holds its unit direction from the centre of the end it belongs to
/// (with the joint-to-joint axis along +y), and its colour's alpha says which
/// end (0 the first joint, 1 the second). Skeleton drawing places the two ends
/// and their radii per bone.
MeshData BoneTemplate(int segments = 12);

/// A height field: `heights` holds (resolution + 1)^2 samples in row order (z
/// rows, x columns), each 0..1 of `size.y`; the grid spans `size.x` by `size.z`
/// with its minimum corner at the origin. Vertex colours come from `colorAt`
/// (height 0..1, slope 0 flat .. 1 vertical).
struct HeightFieldColors {
    Vector4 low{0.20f, 0.35f, 0.12f, 1};     ///< Valley floor.
    Vector4 high{0.45f, 0.50f, 0.25f, 1};    ///< Hilltops.
    Vector4 steep{0.35f, 0.30f, 0.25f, 1};   ///< Slopes steeper than 45 degrees.
};
MeshData HeightField(const std::vector<float>& heights, int resolution, Vector3 size,
                     const HeightFieldColors& colors = {});

}  // namespace Engine::Primitives
