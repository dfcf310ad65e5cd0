// NavMesh::Render: the polygon edges of the mesh as debug lines, coloured by area.
#include <DetourNavMesh.h>

#include "engine/nav/nav_mesh.h"
#include "engine/render/debug_draw.h"

namespace Engine {
namespace {

constexpr float kLift = 0.05f;  ///< Above the surface, so the lines are not hidden by the ground.

Color AreaColor(int area) {
    static constexpr Color palette[] = {
        {0.9f, 0.9f, 0.9f, 1}, {0.9f, 0.2f, 0.2f, 1}, {0.3f, 0.9f, 0.3f, 1}, {0.9f, 0.7f, 0.2f, 1},
        {0.3f, 0.6f, 1.0f, 1}, {0.8f, 0.4f, 0.9f, 1}, {0.2f, 0.9f, 0.9f, 1}, {0.6f, 0.5f, 0.3f, 1},
    };
    return palette[area % 8];
}

}  // namespace

void NavMesh::Render(World&) {
    if (!debugDraw || !mesh) return;
    const dtNavMesh& tiles = *mesh;  // the const accessor is the public one
    for (int t = 0; t < tiles.getMaxTiles(); ++t) {
        const dtMeshTile* tile = tiles.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            const Color color = AreaColor(poly.getArea());
            for (int j = 0; j < poly.vertCount; ++j) {
                const float* a = &tile->verts[poly.verts[j] * 3];
                const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                Debug::DrawLine({a[0], a[1] + kLift, a[2]}, {b[0], b[1] + kLift, b[2]}, color);
            }
        }
    }
}

}  // namespace Engine
