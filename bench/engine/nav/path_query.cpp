// Our path query against the same Detour calls made directly.
#include <DetourNavMeshQuery.h>

#include <benchmark/benchmark.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "engine/navbake/nav_bake.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/triangle_mesh.h"

using namespace Engine;

namespace {

struct Query {
    Vector3 start, end;
};

/// A 60 x 60 field with a grid of 49 carved obstacles, and 1024 start/end pairs.
struct Field {
    NavMesh navMesh;
    std::vector<Query> queries;

    // Builds the geometry, bakes and loads it, then draws the queries from the loaded mesh. A
    // failed bake or load throws, which leaves the static in TheField unbuilt, so the next call
    // tries again.
    Field() {
        NavBakeInput in;
        const int terrain = in.Area("Terrain");
        Physics::TriangleMesh mesh;
        Physics::AppendBox({30, -0.5f, 30}, {60, 1, 60}, mesh);
        // One area per triangle, so the count is the indices divided by 3. This has to run while
        // the mesh holds only the ground.
        in.triangleAreas.assign(mesh.indices.size() / 3, terrain);
        for (int x = 0; x < 7; ++x)
            for (int z = 0; z < 7; ++z) Physics::AppendBox({6 + x * 8.0f, 1, 6 + z * 8.0f}, {3, 2, 3}, mesh);
        // resize keeps the ground's entries and gives area 1 to just the triangles the obstacles
        // added.
        in.triangleAreas.resize(mesh.indices.size() / 3, 1);
        in.vertices = mesh.vertices;
        in.indices = mesh.indices;
        const Result<NavMeshData> baked = BakeNavMesh(in, {});
        if (!baked) throw std::runtime_error(baked.error());
        if (Status loaded = navMesh.Load(*baked); !loaded) throw std::runtime_error(loaded.error());
        // The fixed seed repeats the same pairs from run to run, so timings can be compared.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> u(1, 59);
        NavPoint a, b;
        // A pair is kept only when both points snap to the mesh; otherwise new ones are drawn. The
        // total must stay 1024, because the benchmarks wrap their index with & 1023.
        while (queries.size() < 1024)
            if (navMesh.SnapToMesh({u(rng), 0, u(rng)}, 0.5f, kAllNavAreas, a) &&
                navMesh.SnapToMesh({u(rng), 0, u(rng)}, 0.5f, kAllNavAreas, b))
                queries.push_back({a.position, b.position});
    }
};

Field& TheField() {
    static Field field;
    return field;
}

void BM_OurCalculatePath(benchmark::State& state) {
    Field& f = TheField();
    NavMeshPath path;
    std::size_t i = 0;
    for (auto _ : state) {
        const Query& q = f.queries[i++ & 1023];
        benchmark::DoNotOptimize(f.navMesh.CalculatePath(q.start, q.end, kAllNavAreas, path));
        benchmark::DoNotOptimize(path.corners().data());
    }
}
BENCHMARK(BM_OurCalculatePath);

void BM_DetourDirect(benchmark::State& state) {
    Field& f = TheField();
    // Uses the mesh's own query object, so both benchmarks search the same data.
    dtNavMeshQuery& query = *f.navMesh.nativeQuery();
    dtQueryFilter filter;
    filter.setIncludeFlags(0xFFFF);
    const float ext[3] = {1, 2, 1};
    static dtPolyRef polys[2048];
    static float straight[3 * 256];
    std::size_t i = 0;
    for (auto _ : state) {
        const Query& q = f.queries[i++ & 1023];
        dtPolyRef startRef = 0, endRef = 0;
        float startPt[3], endPt[3];
        // Detour reads three floats from this address, which relies on x, y and z lying next to
        // each other in Vector3.
        query.findNearestPoly(&q.start.x, ext, &filter, &startRef, startPt);
        query.findNearestPoly(&q.end.x, ext, &filter, &endRef, endPt);
        int count = 0, corners = 0;
        query.findPath(startRef, endRef, startPt, endPt, &filter, polys, &count, 2048);
        if (count > 0) {
            float target[3] = {endPt[0], endPt[1], endPt[2]};
            // When the end can't be reached, the corridor stops at another polygon. The target is
            // then moved to the closest point on that one, so the corners end inside the corridor.
            if (polys[count - 1] != endRef) query.closestPointOnPoly(polys[count - 1], endPt, target, nullptr);
            // straight holds 256 corners of three floats each, matching the limit passed last.
            query.findStraightPath(startPt, target, polys, count, straight, nullptr, nullptr, &corners, 256);
        }
        benchmark::DoNotOptimize(corners);
        benchmark::DoNotOptimize(straight);
    }
}
BENCHMARK(BM_DetourDirect);

}  // namespace

BENCHMARK_MAIN();
