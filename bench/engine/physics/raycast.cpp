// Our ray cast against Bullet's own rayTest on the same world and rays.
#include <btBulletCollisionCommon.h>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/reflect/type_info.h"
#include "engine/render/register_types.h"

using namespace Engine;
using namespace Engine::Physics;

namespace {

struct Ray {
    Vector3 origin, direction;
};

/// A 100 x 100 bumpy terrain with 300 boxes on it, and 1024 rays from above.
struct Field {
    // World is built with types and has physics added as a system, so both are declared before it:
    // members are destroyed in reverse order, and the world goes first.
    TypeRegistry types;
    PhysicsWorld physics;
    World world{types, "/nonexistent"};
    std::vector<Ray> rays;

    Field() {
        RegisterRenderTypes(types);
        RegisterPhysicsTypes(types);
        world.AddSystem(physics);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(0, 1);
        auto& ground = world.CreateGameObject("Ground");
        auto& terrain = ground.AddComponent<MeshCollider>();
        terrain.heightField.resolution = 64;
        terrain.heightField.size = {100, 4, 100};
        // 64 cells a side need 65 samples a side, 4225 heights in all.
        for (int i = 0; i < 65 * 65; ++i) terrain.heightField.heights.push_back(u(rng));
        for (int i = 0; i < 300; ++i) {
            auto& o = world.CreateGameObject("Box");
            // Centres lie at heights 4 to 8 and sides measure 1 to 2, so no box reaches above 9,
            // well under the rays' start at 30.
            o.placement().localPosition = {u(rng) * 100, 4 + u(rng) * 4, u(rng) * 100};
            o.layer = i % 4;
            o.AddComponent<BoxCollider>().size = {1 + u(rng), 1 + u(rng), 1 + u(rng)};
        }
        // Steps the world once after the last collider is added and before any query is made.
        world.Step(0.02f);
        for (int i = 0; i < 1024; ++i)
            rays.push_back({{u(rng) * 100, 30, u(rng) * 100}, glm::normalize(Vector3(u(rng) - 0.5f, -1, u(rng) - 0.5f))});
    }
};

Field& TheField() {
    static Field field;
    return field;
}

// Directions are normalized, so this is a distance. The flattest ray falls about 0.82 per unit and
// gets from height 30 to 0 in about 37, so 100 is ample.
constexpr float kLength = 100;

void BM_OurRaycast(benchmark::State& state) {
    Field& f = TheField();
    std::size_t i = 0;
    RayHit hit;
    for (auto _ : state) {
        const Ray& r = f.rays[i++ & 1023];
        benchmark::DoNotOptimize(f.physics.Raycast(r.origin, r.direction, kLength, AllLayers, hit));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_OurRaycast);

void BM_BulletRayTest(benchmark::State& state) {
    Field& f = TheField();
    btCollisionWorld& bullet = *f.physics.collision().native();
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& r = f.rays[i++ & 1023];
        // Bullet takes a segment rather than a direction and a length, so the end point is worked
        // out inside the timing.
        const Vector3 end = r.origin + r.direction * kLength;
        const btVector3 from(r.origin.x, r.origin.y, r.origin.z), to(end.x, end.y, end.z);
        // Made afresh for each ray, since it keeps the closest fraction found and an old one would
        // cut the next ray short. A fraction of 0.25 means a hit 25 units along.
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        bullet.rayTest(from, to, cb);
        benchmark::DoNotOptimize(cb.m_closestHitFraction);
        benchmark::DoNotOptimize(cb.m_collisionObject);
    }
}
BENCHMARK(BM_BulletRayTest);

void BM_OurSphereCast(benchmark::State& state) {
    Field& f = TheField();
    std::size_t i = 0;
    // The capacity passed to SphereCast has to match this array's size.
    RayHit hits[20];
    for (auto _ : state) {
        const Ray& r = f.rays[i++ & 1023];
        benchmark::DoNotOptimize(f.physics.SphereCast(r.origin, 0.5f, r.direction, kLength, hits, 20, AllLayers));
    }
}
BENCHMARK(BM_OurSphereCast);

}  // namespace

BENCHMARK_MAIN();
