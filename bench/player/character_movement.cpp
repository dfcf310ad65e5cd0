// CharacterMovement's per-frame work (a step along the corners, the turn and
// the trajectory) for 200 characters walking multi-corner paths around a
// wall, per character, against the cost of one Detour straight-path query
// over the same kind of path in the same run.
#include <benchmark/benchmark.h>

#include <DetourNavMeshQuery.h>

#include <vector>

#include "tests/player/player_world.h"

namespace {

constexpr int kCharacters = 200;
constexpr float kDt = 1.0f / 60;

// Each iteration times a full world step plus the restart of any walker that has arrived, so the
// number of walking characters stays steady however many iterations run.
void BM_CharactersWalkingPerCharacter(benchmark::State& state) {
    QuillfenTest::PlayerWorld field;
    struct Walker {
        Quillfen::Player::CharacterMovement* movement;
        Engine::Vector3 start;
        std::vector<Engine::Vector3> corners;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < kCharacters; ++i) {
        // Spreads the starts 0.12 apart in z: i = 0 gives -12, i = 100 gives 0 and i = 199 gives
        // 11.88.
        const float z = -12 + 24.0f * static_cast<float>(i) / kCharacters;
        const Engine::Vector3 start{-10, 0, z};
        auto& m = field.AddCharacter("Walker" + std::to_string(i), start,
                                     [](Quillfen::Player::CharacterMovement& c) { c.TrajectoryLength = 31; });
        walkers.push_back({&m, start, {}});
    }
    field.world.Step(kDt);
    std::size_t corners = 0;
    for (Walker& w : walkers) {
        // Negating z mirrors the goal, so a walker from z = -12 heads for z = 12 and the routes
        // cross.
        w.movement->CalculatePath(Engine::Vector3{10, 0, -w.start.z});
        // Keeps a copy of the corners so that a restart in the timed loop needs no new path query.
        w.corners = w.movement->Waypoints;
        corners += w.corners.size();
    }
    for (auto _ : state) {
        field.world.Step(kDt);
        for (Walker& w : walkers)
            if (!w.movement->IsMoving) {  // arrived: back to the start, same path
                // Position, corners and path progress must all be rewound together, or the walker
                // would resume partway along its old path.
                w.movement->placement().SetPosition(w.start);
                w.movement->Waypoints = w.corners;
                w.movement->PositionOnPath = 0;
                w.movement->IsMoving = true;
            }
    }
    state.counters["corners_per_path"] = static_cast<double>(corners) / kCharacters;
    state.SetItemsProcessed(state.iterations() * kCharacters);  // items: one character's frame
}
BENCHMARK(BM_CharactersWalkingPerCharacter);

void BM_DetourStraightPathQuery(benchmark::State& state) {
    QuillfenTest::PlayerWorld field;
    dtNavMeshQuery* query = field.nav.nativeQuery();
    dtQueryFilter filter;
    const float ext[3] = {1, 2, 1};
    // The same endpoints as walker i = 50 above, whose z is -12 + 24 * 50 / 200 = -6.
    const float from[3] = {-10, 0, -6}, to[3] = {10, 0, 6};
    dtPolyRef startRef = 0, endRef = 0;
    float startPt[3], endPt[3];
    query->findNearestPoly(from, ext, &filter, &startRef, startPt);
    query->findNearestPoly(to, ext, &filter, &endRef, endPt);
    dtPolyRef polys[256];
    int polyCount = 0;
    // The polygon corridor is found once, untimed; the loop measures only pulling corners out of
    // it.
    query->findPath(startRef, endRef, startPt, endPt, &filter, polys, &polyCount, 256);
    // Room for 64 corners of three floats, matching the limit passed to findStraightPath.
    float straight[3 * 64];
    int corners = 0;
    for (auto _ : state) {
        query->findStraightPath(startPt, endPt, polys, polyCount, straight, nullptr, nullptr, &corners, 64);
        benchmark::DoNotOptimize(straight);
        benchmark::ClobberMemory();
    }
    state.counters["corners"] = corners;
    // One item is one query here, so its item rate compares directly with the per-character rate
    // above.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DetourStraightPathQuery);

}  // namespace

BENCHMARK_MAIN();
