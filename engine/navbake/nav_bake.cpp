/*
 * Turns loose triangles into a single Detour tile in one run through Recast. BakeNavMesh checks
 * the input, derives one rcConfig for the later stages, and passes the geometry on as a voxel
 * field, then as polygons, then as packed bytes. A stage that fails returns its reason and the
 * stages after it do not run. Area numbers go up by one on the way into Recast (RecastArea) and
 * back down in Pack, so the two have to change together.
 */
#include "engine/navbake/nav_bake.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "engine/navbake/recast_memory.h"

namespace Engine {
namespace {

// Makes a Recast free function the deleter of a unique_ptr, so an early return releases what
// Recast allocated.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Matches the second entry of the default area table; a caller that reorders the table changes
// which triangles carve.
constexpr int kNotWalkable = 1;

/// Recast reserves area 0 for "nothing here": our area n is Recast's n + 1.
unsigned char RecastArea(int area) { return area == kNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1); }

/// The walkable polygons and their height detail, in Recast's numbering of areas.
struct Polygons {
    PolyMesh poly;
    PolyMeshDetail detail;
};

/// Every index names a vertex, every triangle an area of the table.
Status Validate(const NavBakeInput& input) {
    const int triangles = static_cast<int>(input.indices.size() / 3);
    if (input.indices.size() % 3 != 0) return Status::Fail(ErrorCode::BadContent, "indices is not a multiple of 3");
    if (static_cast<int>(input.triangleAreas.size()) != triangles)
        return Status::Fail(ErrorCode::BadContent, "triangleAreas has " + std::to_string(input.triangleAreas.size()) + " entries for " +
                            std::to_string(triangles) + " triangles");
    // Pack gives each area one bit of a 16-bit flag word, so area 15 takes the last one.
    if (input.areas.size() > static_cast<std::size_t>(kMaxNavAreas)) return Status::Fail(ErrorCode::TooLarge, "more than 16 areas");
    const int vertexCount = static_cast<int>(input.vertices.size());
    for (int i = 0; i < triangles * 3; ++i)
        if (input.indices[static_cast<std::size_t>(i)] < 0 || input.indices[static_cast<std::size_t>(i)] >= vertexCount)
            return Status::Fail(ErrorCode::BadContent, "indices[" + std::to_string(i) + "] is not a vertex");
    for (int t = 0; t < triangles; ++t) {
        const int a = input.triangleAreas[static_cast<std::size_t>(t)];
        if (a < 0 || a >= static_cast<int>(input.areas.size()))
            return Status::Fail(ErrorCode::BadContent, "triangleAreas[" + std::to_string(t) + "] = " + std::to_string(a) + " is not an area");
    }
    // Tested last, so inconsistent input is reported as such first. Past this point there is a
    // triangle with valid indices, hence at least one vertex, which Configure and Rasterise need
    // when they take the address of vertices[0].
    if (triangles == 0) return Status::Fail(ErrorCode::NothingToDo, "no walkable geometry");
    return {};
}

/// Recast's voxel grid and filters for the agent of `s`, over the input's bounds.
rcConfig Configure(const NavBakeInput& input, const NavBakeSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so voxels never grant the agent more than
    // its settings: radius 0.5 in cells of 0.2 is 2.5 and becomes 3, while climb 0.45 in cells of
    // 0.1 is 4.5 and becomes 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Recast wants this in cells: 12 world units are 60 cells at the default size.
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region limits count cells, so their world size follows cellSize: 64 cells of 0.2 by 0.2
    // cover 2.56 square units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    // The two detail settings are in world units, not cells: by default a sample every 1.2 units
    // and an error of up to 0.1.
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    // Reads the vertices as packed floats, so Vector3 must hold exactly x, y and z. Vertices that
    // no triangle uses widen the bounds too.
    rcCalcBounds(&input.vertices[0].x, static_cast<int>(input.vertices.size()), cfg.bmin, cfg.bmax);
    // A border cell all round: Recast's rasteriser overruns a grid with no cells
    // across (geometry that is flat in x or z).
    for (int axis : {0, 2}) {
        cfg.bmin[axis] -= cfg.cs;
        cfg.bmax[axis] += cfg.cs;
    }
    // Has to follow the widening above: with cells of 0.2, a wall flat in x is now 0.4 across and
    // gets 2 cells instead of none.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

/// The triangles as filtered spans: steep ones unwalkable, carving ones last.
Status Rasterise(rcContext& ctx, const NavBakeInput& input, const rcConfig& cfg, rcHeightfield& solid) {
    const float* verts = &input.vertices[0].x;
    const int vertexCount = static_cast<int>(input.vertices.size());
    const int triangles = static_cast<int>(input.indices.size() / 3);
    if (!rcCreateHeightfield(&ctx, solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Status::Fail(ErrorCode::Failed, "cannot make the height field");

    // Each triangle's Recast area: its own where the slope is walkable, none otherwise.
    std::vector<unsigned char> walkable(static_cast<std::size_t>(triangles), 0);
    // Writes only the triangles that pass the slope test, so steep ones keep the 0 set above. A
    // face whose winding points it downwards fails as well. The result serves as a yes or no; the
    // real area is filled in below.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, input.indices.data(), triangles,
                            walkable.data());
    // Carving triangles go last: Recast's span merging lets a later span keep
    // its own area, so an obstacle rasterised after the ground stays unwalkable.
    std::vector<int> order(static_cast<std::size_t>(triangles));
    std::iota(order.begin(), order.end(), 0);
    // Stable, so each group keeps its input order: triangles with areas 0, 1, 2, 1 are taken as 0,
    // 2, 1, 3.
    std::stable_partition(order.begin(), order.end(),
                          [&](int t) { return input.triangleAreas[static_cast<std::size_t>(t)] != kNotWalkable; });
    std::vector<int> sortedIndices;
    std::vector<unsigned char> sortedAreas;
    sortedIndices.reserve(input.indices.size());
    sortedAreas.reserve(order.size());
    for (int t : order) {
        const auto at = static_cast<std::size_t>(t);
        for (std::size_t k = 0; k < 3; ++k) sortedIndices.push_back(input.indices[3 * at + k]);
        // A steep triangle still enters the grid, as unwalkable, so it takes up its space. A
        // walkable one of area 2 becomes 3.
        sortedAreas.push_back(walkable[at] ? RecastArea(input.triangleAreas[at]) : RC_NULL_AREA);
    }
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, sortedIndices.data(), sortedAreas.data(), triangles, solid,
                              cfg.walkableClimb))
        return Status::Fail(ErrorCode::Failed, "cannot rasterise the triangles");
    // This filter can make spans walkable again, so it runs before the ledge filter, whose result
    // it would otherwise override.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, solid);
    return {};
}

/// The walkable spans, eroded by the agent radius, as regions, contours and polygons.
Result<Polygons> BuildPolygons(rcContext& ctx, const rcConfig& cfg, rcHeightfield& solid) {
    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, *chf))
        return Status::Fail(ErrorCode::Failed, "cannot compact the height field");
    // Erosion comes before the regions are built, so that they cover only cells where the agent's
    // centre may stand.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Status::Fail(ErrorCode::Failed, "cannot erode by the agent radius");
    // The regions grow from the distance field, so it is built first. The border size is 0 because
    // a single tile has no neighbours to overlap.
    if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Status::Fail(ErrorCode::Failed, "cannot build regions");
    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Status::Fail(ErrorCode::Failed, "cannot build contours");
    Polygons out{PolyMesh(rcAllocPolyMesh()), PolyMeshDetail(rcAllocPolyMeshDetail())};
    if (!out.poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.poly))
        return Status::Fail(ErrorCode::Failed, "cannot build polygons");
    // Samples heights from the compact field, which therefore has to live until this step is done.
    if (!out.detail ||
        !rcBuildPolyMeshDetail(&ctx, *out.poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.detail))
        return Status::Fail(ErrorCode::Failed, "cannot build the detail mesh");
    // Erosion can leave nothing: a floor 3 cells wide disappears when the radius takes 2 cells
    // from each side. That is reported apart from a failed step.
    if (out.poly->npolys == 0) return Status::Fail(ErrorCode::NothingToDo, "nothing is walkable");
    return out;
}

/// The polygons as one Detour tile, areas back in our numbering and each
/// polygon's flags the bit of its area (what query filters match).
Result<NavMeshData> Pack(Polygons& polygons, const NavBakeInput& input, const NavBakeSettings& s, const rcConfig& cfg) {
    rcPolyMesh& poly = *polygons.poly;
    const rcPolyMeshDetail& detail = *polygons.detail;
    for (int i = 0; i < poly.npolys; ++i) {
        // Undoes RecastArea: Recast's 3 becomes area 2 with flag 4. Polygons come from walkable
        // spans only, so the area here is at least 0.
        const int area = poly.areas[i] - 1;
        poly.areas[i] = static_cast<unsigned char>(area);
        poly.flags[i] = static_cast<unsigned short>(1u << area);
    }
    // Zeroed, so the fields not set below describe a tile at position 0, 0 with no off-mesh
    // connections.
    dtNavMeshCreateParams params{};
    params.verts = poly.verts;
    params.vertCount = poly.nverts;
    params.polys = poly.polys;
    params.polyAreas = poly.areas;
    params.polyFlags = poly.flags;
    params.polyCount = poly.npolys;
    params.nvp = poly.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Detour takes the agent's sizes in world units, so they come from the settings and not from
    // the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    // The polygon vertices are cell counts from bmin; cs and ch below scale them back to world
    // units.
    rcVcopy(params.bmin, poly.bmin);
    rcVcopy(params.bmax, poly.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Status::Fail(ErrorCode::Failed, "Detour refused the polygon mesh");
    NavMeshData out;
    out.areas = input.areas;
    out.tile.assign(data, data + size);
    // Detour allocated the buffer, so its own hook releases it once the bytes are copied.
    dtFree(data);
    return out;
}

}  // namespace

int NavBakeInput::Area(const std::string& name) {
    auto it = std::find(areas.begin(), areas.end(), name);
    if (it != areas.end()) return static_cast<int>(it - areas.begin());
    // Known names are found before this test, so they still resolve when the table is full.
    if (static_cast<int>(areas.size()) >= kMaxNavAreas) return -1;
    areas.push_back(name);
    return static_cast<int>(areas.size()) - 1;
}

Result<NavMeshData> BakeNavMesh(const NavBakeInput& input, const NavBakeSettings& settings) {
    // Comes before the first Recast allocation, so that memory is obtained and released through
    // the same hooks.
    RouteRecastMemory();
    if (Status valid = Validate(input); !valid) return valid;
    const rcConfig cfg = Configure(input, settings);
    // Turns off Recast's own logging and timers; failures reach the caller through the returned
    // status.
    rcContext ctx(false);
    Result<Polygons> polygons = [&]() -> Result<Polygons> {
        // The height field is the bake's largest buffer: freed once the polygons stand.
        Heightfield solid(rcAllocHeightfield());
        if (!solid) return Status::Fail(ErrorCode::Failed, "cannot make the height field");
        if (Status rasterised = Rasterise(ctx, input, cfg, *solid); !rasterised) return rasterised;
        return BuildPolygons(ctx, cfg, *solid);
    }();
    if (!polygons) return polygons.state();
    return Pack(*polygons, input, settings, cfg);
}

}  // namespace Engine
