#include "engine/physics/triangle_mesh.h"

namespace Engine::Physics {

bool HeightFieldTriangles(const HeightFieldDesc& field, TriangleMesh& out) {
    out.vertices.clear();
    out.indices.clear();
    const int n = field.resolution;
    if (n <= 0 || field.heights.size() != static_cast<std::size_t>(n + 1) * static_cast<std::size_t>(n + 1))
        return false;
    out.vertices.reserve(field.heights.size());
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            out.vertices.push_back({field.size.x * static_cast<float>(x) / static_cast<float>(n),
                                    field.size.y * field.heights[static_cast<std::size_t>(z * (n + 1) + x)],
                                    field.size.z * static_cast<float>(z) / static_cast<float>(n)});
    out.indices.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 6);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            int a = z * (n + 1) + x, b = a + 1, c = a + (n + 1), d = c + 1;
            // (a, c, b) and (b, c, d): clockwise seen from +y in our left-handed frame.
            out.indices.insert(out.indices.end(), {a, c, b, b, c, d});
        }
    return true;
}

void AppendBox(Vector3 center, Vector3 size, TriangleMesh& out) {
    const Vector3 h = size * 0.5f;
    const int base = static_cast<int>(out.vertices.size());
    for (int i = 0; i < 8; ++i)
        out.vertices.push_back(center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    // Corner bits: 1 = +x, 2 = +y, 4 = +z. Each face as two triangles whose
    // cross product (v1 - v0) x (v2 - v0) points outwards.
    static const int faces[6][4] = {
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {2, 6, 7, 3},  // +y
        {0, 1, 5, 4},  // -y
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    for (const auto& f : faces)
        out.indices.insert(out.indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
}

}  // namespace Engine::Physics
