/*
 * Computes a mesh's axis-aligned box in one pass over its vertices; the indices play no part.
 */
#include "engine/render/mesh_data.h"

#include <glm/common.hpp>

namespace Engine {

void MeshData::Bounds(Vector3& min, Vector3& max) const {
    if (vertices.empty()) {
        min = max = Vector3(0);
        return;
    }
    // Starting from a real vertex keeps the origin out of the box.
    min = max = vertices[0].position;
    for (const Vertex& v : vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
}

}  // namespace Engine
