#pragma once
// NavMesh: the navigation mesh of the active scene and the queries over it,
// served by Detour. As a System it loads "<scene>.navmesh" (beside the scene
// file in content) whenever the active scene changes; tests and tools load
// baked data directly. Area masks have bit i for area i of the mesh's table
// (GetAreaFromName); kAllNavAreas allows every area.
//
// Failed queries return false and leave their result object as it was. The
// queries keep no scratch of their own, but Detour's query object keeps its
// search nodes: call them from one thread at a time.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/system.h"
#include "engine/math/math.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_mesh_path.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace Engine {

class NavMesh final : public System {
public:
    NavMesh();
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Replaces the mesh; fails (leaving no mesh) with the reason when the data is broken.
    Status Load(const NavMeshData& data);
    /// Reads a ".navmesh" file; throws ContentError naming it when broken.
    void LoadFile(const std::filesystem::path& file);
    void Clear();
    bool loaded() const { return query != nullptr; }

    /// A path from `start` to `end` over the areas in `areaMask`. Both points are
    /// first moved to the mesh within `endpointTolerance` (horizontally; twice that
    /// vertically). True for a complete or a partial path, written into `path`.
    [[nodiscard]] bool CalculatePath(Vector3 start, Vector3 end, int areaMask, NavMeshPath& path) const;
    /// The nearest mesh point within `maxDistance` of `point` over the areas in `areaMask`.
    [[nodiscard]] bool SnapToMesh(Vector3 point, float maxDistance, int areaMask, NavPoint& hit) const;
    /// Whether a straight walk from `from` to `to` stays on the mesh (within `areaMask`).
    [[nodiscard]] bool IsStraightWalkable(Vector3 from, Vector3 to, int areaMask) const;
    /// The area number of that name, -1 when the mesh has none.
    int GetAreaFromName(std::string_view name) const;
    const std::vector<std::string>& areaNames() const { return areas; }

    float endpointTolerance = 1.0f;  ///< How far path ends may lie off the mesh.
    bool debugDraw = false;          ///< Draws the mesh's polygon edges through the debug lines.

    // System: follows the active scene.
    void FixedStep(World& world) override { Follow(world); }
    void BeforeFrame(World& world) override { Follow(world); }
    void Render(World& world) override;
    /// Loads the active scene's mesh if that scene changed since the last call.
    void Follow(World& world);

    /// Detour's objects, for benchmarks that compare against them (null while empty).
    const dtNavMesh* native() const { return mesh.get(); }
    dtNavMeshQuery* nativeQuery() const { return query.get(); }

    /// Longest polygon corridor a path query follows.
    static constexpr int kMaxPolys = 2048;

private:
    struct FreeMesh {
        void operator()(dtNavMesh* m) const;
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* q) const;
    };
    std::unique_ptr<dtNavMesh, FreeMesh> mesh;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query;
    std::vector<std::string> areas;
    const void* followedScene = nullptr;     ///< The scene whose mesh is loaded.
    std::string followedName;
};

}  // namespace Engine
