#include "engine/nav/nav_bake.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "engine/nav/detour_memory.h"

namespace Engine {
namespace {

template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

constexpr int kNotWalkable = 1;

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

/// Recast reserves area 0 for "nothing here": our area n is Recast's n + 1.
unsigned char RecastArea(int area) { return area == kNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1); }

}  // namespace

int NavBakeInput::Area(const std::string& name) {
    auto it = std::find(areas.begin(), areas.end(), name);
    if (it != areas.end()) return static_cast<int>(it - areas.begin());
    if (static_cast<int>(areas.size()) >= kMaxNavAreas) return -1;
    areas.push_back(name);
    return static_cast<int>(areas.size()) - 1;
}

bool BakeNavMesh(const NavBakeInput& input, const NavBakeSettings& s, NavMeshData& out, std::string& error) {
    RouteDetourMemory();
    const int triangles = static_cast<int>(input.indices.size() / 3);
    if (input.indices.size() % 3 != 0) return Fail(error, "indices is not a multiple of 3");
    if (static_cast<int>(input.triangleAreas.size()) != triangles)
        return Fail(error, "triangleAreas has " + std::to_string(input.triangleAreas.size()) + " entries for " +
                       std::to_string(triangles) + " triangles");
    if (input.areas.size() > static_cast<std::size_t>(kMaxNavAreas)) return Fail(error, "more than 16 areas");
    const int vertexCount = static_cast<int>(input.vertices.size());
    for (int i = 0; i < triangles * 3; ++i)
        if (input.indices[static_cast<std::size_t>(i)] < 0 || input.indices[static_cast<std::size_t>(i)] >= vertexCount)
            return Fail(error, "indices[" + std::to_string(i) + "] is not a vertex");
    for (int t = 0; t < triangles; ++t) {
        const int a = input.triangleAreas[static_cast<std::size_t>(t)];
        if (a < 0 || a >= static_cast<int>(input.areas.size()))
            return Fail(error, "triangleAreas[" + std::to_string(t) + "] = " + std::to_string(a) + " is not an area");
    }
    if (triangles == 0) return Fail(error, "no walkable geometry");

    const float* verts = &input.vertices[0].x;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, vertexCount, cfg.bmin, cfg.bmax);
    // A border cell all round: Recast's rasteriser overruns a grid with no cells
    // across (geometry that is flat in x or z).
    for (int axis : {0, 2}) {
        cfg.bmin[axis] -= cfg.cs;
        cfg.bmax[axis] += cfg.cs;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(error, "cannot make the height field");

    // Each triangle's Recast area: its own where the slope is walkable, none otherwise.
    std::vector<unsigned char> walkable(static_cast<std::size_t>(triangles), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, input.indices.data(), triangles,
                            walkable.data());
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangles));
    for (std::size_t t = 0; t < areas.size(); ++t)
        areas[t] = walkable[t] ? RecastArea(input.triangleAreas[t]) : RC_NULL_AREA;
    // Carving triangles go last: Recast's span merging lets a later span keep
    // its own area, so an obstacle rasterised after the ground stays unwalkable.
    std::vector<int> order(static_cast<std::size_t>(triangles));
    std::iota(order.begin(), order.end(), 0);
    std::stable_partition(order.begin(), order.end(),
                          [&](int t) { return input.triangleAreas[static_cast<std::size_t>(t)] != kNotWalkable; });
    std::vector<int> sortedIndices;
    std::vector<unsigned char> sortedAreas;
    sortedIndices.reserve(input.indices.size());
    sortedAreas.reserve(areas.size());
    for (int t : order) {
        for (int k = 0; k < 3; ++k) sortedIndices.push_back(input.indices[static_cast<std::size_t>(3 * t + k)]);
        sortedAreas.push_back(areas[static_cast<std::size_t>(t)]);
    }
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, sortedIndices.data(), sortedAreas.data(), triangles, *solid,
                              cfg.walkableClimb))
        return Fail(error, "cannot rasterise the triangles");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail(error, "cannot compact the height field");
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail(error, "cannot erode by the agent radius");
    if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(error, "cannot build regions");
    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Fail(error, "cannot build contours");
    PolyMesh poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return Fail(error, "cannot build polygons");
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return Fail(error, "cannot build the detail mesh");
    if (poly->npolys == 0) return Fail(error, "nothing is walkable");

    for (int i = 0; i < poly->npolys; ++i) {
        const int area = poly->areas[i] - 1;  // back to our numbering
        poly->areas[i] = static_cast<unsigned char>(area);
        poly->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail(error, "Detour refused the polygon mesh");
    out.areas = input.areas;
    out.tile.assign(data, data + size);
    dtFree(data);
    return true;
}

}  // namespace Engine
