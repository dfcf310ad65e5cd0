/*
 * Loads one baked Detour tile and answers path, nearest-point and straight-walk queries over it.
 * Follow notices a change of scene and goes through LoadFile to Load, which checks the tile,
 * builds mesh and query in locals and stores them only when both work. The queries first find the
 * polygon near a given point through the same area filter, then let Detour search from there.
 * Without a loaded mesh they return false.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cstring>

#include "engine/content/content_error.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/nav/detour_memory.h"
#include "engine/nav/nav_tile_check.h"

namespace Engine {

namespace {

// Caps the nodes one search may open; a path search that runs out ends as a partial path.
constexpr int kQueryNodes = 4096;

// A polygon passes when its flags share a bit with the mask's low 16 bits. kAllNavAreas (-1)
// becomes 0xFFFF, while a mask of 0 lets nothing through.
dtQueryFilter Filter(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xFFFFu));
    f.setExcludeFlags(0);
    return f;
}

}  // namespace

void NavMesh::FreeMesh::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavMesh::FreeQuery::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

// The hooks have to be in place before Detour's first allocation, or a block could be freed by
// another allocator than the one it came from.
NavMesh::NavMesh() { RouteDetourMemory(); }

NavMesh::~NavMesh() { Clear(); }

void NavMesh::Clear() {
    query.reset();  // the query points into the mesh: it goes first
    mesh.reset();
    areas.clear();
}

Status NavMesh::Load(const NavMeshData& data) {
    Clear();
    if (data.tile.empty()) return Status::Fail("the mesh has no tile");
    // Checked before Detour sees the bytes, since Detour follows the tile's counts and indices
    // without checking them itself.
    if (std::string problem = CheckNavTile(data.tile.data(), data.tile.size()); !problem.empty())
        return Status::Fail(problem);
    // Detour owns (and frees) the tile's copy once init accepts it.
    auto* tile = static_cast<unsigned char*>(dtAlloc(data.tile.size(), DT_ALLOC_PERM));
    std::memcpy(tile, data.tile.data(), data.tile.size());
    std::unique_ptr<dtNavMesh, FreeMesh> loaded(dtAllocNavMesh());
    if (!loaded || dtStatusFailed(loaded->init(tile, static_cast<int>(data.tile.size()), DT_TILE_FREE_DATA))) {
        // A refused tile still belongs to this method; the mesh object itself is freed by
        // `loaded`.
        dtFree(tile);
        return Status::Fail("Detour refused the tile (wrong version or corrupt)");
    }
    std::unique_ptr<dtNavMeshQuery, FreeQuery> made(dtAllocNavMeshQuery());
    if (!made || dtStatusFailed(made->init(loaded.get(), kQueryNodes))) return Status::Fail("cannot make the query");
    mesh = std::move(loaded);
    query = std::move(made);
    areas = data.areas;
    return {};
}

void NavMesh::LoadFile(const std::filesystem::path& file) {
    if (Status loaded = Load(NavMeshData::Read(file)); !loaded) throw ContentError(file.string() + ": " + loaded.error());
}

bool NavMesh::CalculatePath(Vector3 start, Vector3 end, int areaMask, NavMeshPath& path) const {
    if (!query) return false;
    const dtQueryFilter filter = Filter(areaMask);
    const float ext[3] = {endpointTolerance, 2 * endpointTolerance, endpointTolerance};
    dtPolyRef startRef = 0, endRef = 0;
    float startPt[3], endPt[3];
    // Detour reports success with a zero reference when no polygon lies in the search box, so both
    // are tested.
    if (dtStatusFailed(query->findNearestPoly(&start.x, ext, &filter, &startRef, startPt)) || !startRef) return false;
    if (dtStatusFailed(query->findNearestPoly(&end.x, ext, &filter, &endRef, endPt)) || !endRef) return false;
    // The corridor and corners live on the stack: nothing shared is written and nothing allocated.
    dtPolyRef polys[kMaxPolys];
    float straight[3 * NavMeshPath::kMaxCorners];
    int count = 0;
    const dtStatus found = query->findPath(startRef, endRef, startPt, endPt, &filter, polys, &count, kMaxPolys);
    if (dtStatusFailed(found) || count == 0) return false;
    // When the end cannot be reached, Detour still succeeds with a corridor to the polygon it got
    // nearest with. The last polygon then differs from endRef, and the target moves to the point
    // of that polygon closest to the wanted end.
    const bool partial = polys[count - 1] != endRef;
    float target[3] = {endPt[0], endPt[1], endPt[2]};
    if (partial) query->closestPointOnPoly(polys[count - 1], endPt, target, nullptr);
    int corners = 0;
    if (dtStatusFailed(query->findStraightPath(startPt, target, polys, count, straight, nullptr, nullptr,
                                               &corners, NavMeshPath::kMaxCorners)) ||
        corners == 0)
        return false;
    // Nothing before this point touches `path`, so a failed query leaves it as it was. There are
    // at most kMaxCorners corners, the room its constructor reserves. The copy relies on Vector3
    // being three packed floats.
    path.cornerList.resize(static_cast<std::size_t>(corners));
    std::memcpy(path.cornerList.data(), straight, sizeof(float) * 3 * static_cast<std::size_t>(corners));
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

bool NavMesh::SnapToMesh(Vector3 point, float maxDistance, int areaMask, NavPoint& hit) const {
    // Written as a negation so that NaN is refused along with negative distances.
    if (!query || !(maxDistance >= 0)) return false;
    const dtQueryFilter filter = Filter(areaMask);
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query->findNearestPoly(&point.x, ext, &filter, &ref, nearest)) || !ref) return false;
    const Vector3 p{nearest[0], nearest[1], nearest[2]};
    const float d = glm::length(p - point);
    if (d > maxDistance) return false;  // the search box reaches further than the sphere
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    hit.position = p;
    hit.distance = d;
    // Area 3 gives 8, the same bit a caller sets in areaMask; the tile check keeps areas below 16.
    hit.mask = 1 << poly->getArea();
    hit.hit = true;
    return true;
}

bool NavMesh::IsStraightWalkable(Vector3 from, Vector3 to, int areaMask) const {
    if (!query) return false;
    const dtQueryFilter filter = Filter(areaMask);
    // A tight box: a start more than a few centimetres beside the mesh counts as not walkable
    // instead of being pulled onto it.
    const float ext[3] = {0.05f, 0.5f, 0.05f};
    dtPolyRef ref = 0;
    float onMesh[3];
    if (dtStatusFailed(query->findNearestPoly(&from.x, ext, &filter, &ref, onMesh)) || !ref) return false;
    float t = 0, normal[3];
    int visited = 0;
    dtPolyRef polys[kMaxPolys];
    if (dtStatusFailed(query->raycast(ref, onMesh, &to.x, &filter, &t, normal, polys, &visited, kMaxPolys)))
        return false;
    // Detour leaves t at FLT_MAX when the ray meets no wall before `to`; a hit gives a fraction of
    // the way. The cast is horizontal, so the height of `to` plays no part.
    return t == FLT_MAX;
}

int NavMesh::GetAreaFromName(std::string_view name) const {
    auto it = std::find(areas.begin(), areas.end(), name);
    return it == areas.end() ? -1 : static_cast<int>(it - areas.begin());
}

void NavMesh::Follow(World& world) {
    const Scene& scene = world.activeScene();
    // The name is compared too, so a new scene at the old one's address is still noticed when its
    // name differs.
    if (&scene == followedScene && scene.name == followedName) return;
    // Remembered before loading, so a missing or broken file is tried once per scene change and
    // not on every step and frame.
    followedScene = &scene;
    followedName = scene.name;
    Clear();
    const auto& m = world.manifest();
    if (scene.manifestIndex < 0 || static_cast<std::size_t>(scene.manifestIndex) >= m.scenePaths.size()) return;
    std::filesystem::path file = world.assets().Resolve(m.scenePaths[static_cast<std::size_t>(scene.manifestIndex)]);
    file.replace_extension(".navmesh");
    if (std::filesystem::exists(file)) LoadFile(file);
}

}  // namespace Engine
