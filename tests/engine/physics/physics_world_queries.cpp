// Ray casts and sphere sweeps against colliders on scene objects.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/alloc_counter.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/physics/sphere_collider.h"
#include "engine/reflect/type_info.h"
#include "engine/render/register_types.h"
#include "engine/render/terrain_mesh.h"

using namespace Engine;
using namespace Engine::Physics;

namespace {

// An infinite maximum turns a ray into one without a length limit.
constexpr float kInf = std::numeric_limits<float>::infinity();

/// A flat 20 x 20 terrain around the origin and boxes along +z at height 1:
/// "Near" (layer 2, NoQueries) at z 3, "A" (layer 0) at z 5, "B" (layer 8) at z 10.
class Queries : public ::testing::Test {
protected:
    // Registers the types first, then lets the world know the physics, then builds the scene. The
    // terrain is 20 wide and shifted by -10 in x and z, so it spans -10 to 10 around the origin.
    Queries() : world(types, "/nonexistent") {
        RegisterRenderTypes(types);
        RegisterPhysicsTypes(types);
        world.AddSystem(physics);
        auto& ground = world.CreateGameObject("Ground");
        ground.placement().localPosition = {-10, 0, -10};
        auto& terrain = ground.AddComponent<MeshCollider>();
        terrain.heightField.resolution = 4;
        // Resolution 4 means 4 x 4 cells, so the grid takes 5 x 5 = 25 heights.
        terrain.heightField.heights.assign(25, 0.0f);
        terrain.heightField.size = {20, 5, 20};
        near = &Box("Near", {0, 1, 3}, NoQueriesLayer);
        a = &Box("A", {0, 1, 5}, 0);
        b = &Box("B", {0, 1, 10}, 8);
        // Collider poses reach the physics at a step, so without this one the tests would cast
        // into a scene that has not been taken in yet.
        world.Step(0.02f);
    }

    // The collider keeps its default size, 1 along each side, so a box at z 5 has its near face at
    // z 4.5. The distances expected below all follow from that half unit.
    GameObject& Box(const char* name, Vector3 at, int layer) {
        auto& o = world.CreateGameObject(name);
        o.placement().localPosition = at;
        o.layer = layer;
        o.AddComponent<BoxCollider>();
        return o;
    }

    // types and physics are declared before world because members are built in this order and
    // destroyed in reverse: world uses both, so they must exist before it and outlive it.
    TypeRegistry types;
    PhysicsWorld physics;
    World world;
    GameObject* near = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(Queries, RayHonoursMaskAndMaximumLength) {
    struct Case {
        const char* what;
        float maxDistance;
        unsigned mask;
        const char* expected;  // null: no hit
        float distance;
    };
    // The near faces lie at z 2.5, 4.5 and 9.5. The limits 4.4 and 4.6 bracket A's face closely,
    // so a limit measured to the box's centre at 5 would fail the last of them.
    const Case cases[] = {
        {"every layer, unlimited", kInf, AllLayers, "Near", 2.5f},
        {"reserved layer masked out", kInf, DefaultQueryLayers, "A", 4.5f},
        {"only layer 8", kInf, 1u << 8, "B", 9.5f},
        {"too short to reach A", 4.4f, DefaultQueryLayers, nullptr, 0},
        {"just long enough", 4.6f, DefaultQueryLayers, "A", 4.5f},
        {"empty mask", kInf, 0, nullptr, 0},
        {"zero length", 0, AllLayers, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RayHit hit;
        // The direction has length 2, yet distances and limits count in world units: A's face must
        // come back as 4.5, not 2.25.
        const bool found = physics.Raycast({0, 1, 0}, {0, 0, 2}, c.maxDistance, c.mask, hit);
        ASSERT_EQ(found, c.expected != nullptr);
        // The fields of hit are read only after a hit.
        if (!found) continue;
        EXPECT_EQ(hit.entity->Name(), c.expected);
        EXPECT_EQ(hit.collider, hit.entity->FindComponent<Collider>());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3);
        // The ray starts at z 0, so the hit point's z equals the distance. The normal points back
        // towards the start.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3);
    }
}

TEST_F(Queries, CameraRayIsUnlimitedAndSkipsTheReservedLayer) {
    RayHit hit;
    // This overload takes no length and no mask. A's face is at 500 + 4.5 = 504.5; had Near not
    // been skipped, the answer would be 502.5.
    ASSERT_TRUE(physics.Raycast({0, 1, -500}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.entity, a);
    EXPECT_NEAR(hit.distance, 504.5f, 1e-2);

    // At x 3 the ray passes beside the boxes, which reach only from x -0.5 to 0.5, and so comes
    // down on the ground.
    ASSERT_TRUE(physics.Raycast({3, 40, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.entity->Name(), "Ground");
    EXPECT_NEAR(hit.point.y, 0, 1e-4);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4);

    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 1, 0}, hit));
}

TEST_F(Queries, CollidersFollowTheirObjectsAtTheNextStep) {
    a->placement().localPosition = {0, 1, 7};
    a->placement().localScale = {1, 1, 3};  // 3 deep: front face at z 5.5
    physics.debugDraw = true;  // lines go nowhere without a renderer, but every shape is walked
    RayHit hit;
    ASSERT_TRUE(physics.Raycast({0, 1, 0}, {0, 0, 1}, 100, 1u << 0, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3) << "moved only when the physics steps";
    world.Step(0.02f);
    ASSERT_TRUE(physics.Raycast({0, 1, 0}, {0, 0, 1}, 100, 1u << 0, hit));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3);

    // Unlike a move, switching off needs no step. The ray on layer 8 still finds B, which shows
    // that only A has gone.
    a->SetActive(false);
    EXPECT_TRUE(physics.Raycast({0, 1, 0}, {0, 0, 1}, 100, 1u << 8, hit));
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, 1}, 100, 1u << 0, hit)) << "a deactivated collider is gone at once";
}

TEST_F(Queries, SphereSweepReportsNearestHitsWithinCapacity) {
    RayHit hits[8];
    // A sweep's distance is how far the centre travels until the surface touches: 2.5 - 0.5 = 2
    // for Near, 4 for A and 9 for B. The point is the contact itself, so A's lies on its face at z
    // 4.5. The sphere's lowest point stays at y 0.5, clear of the ground, which leaves three hits.
    int n = physics.SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 20, hits, 8, AllLayers);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].entity, near);
    EXPECT_NEAR(hits[0].distance, 2.0f, 1e-2);
    EXPECT_EQ(hits[1].entity, a);
    EXPECT_NEAR(hits[1].distance, 4.0f, 1e-2);
    EXPECT_NEAR(hits[1].point.z, 4.5f, 1e-2);
    EXPECT_EQ(hits[2].entity, b);
    EXPECT_NEAR(hits[2].distance, 9.0f, 1e-2);

    // A full buffer keeps the nearest ones.
    n = physics.SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 20, hits, 2, AllLayers);
    // The result counts the entries written, not all the colliders along the sweep: B is dropped.
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[0].entity, near);
    EXPECT_EQ(hits[1].entity, a);

    // The default layers leave out Near, and clearing bit 8 leaves out B too.
    n = physics.SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 20, hits, 8, DefaultQueryLayers & ~(1u << 8));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[0].entity, a);

    // A is touched after 4.0, just past the limit of 3.9.
    n = physics.SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 3.9f, hits, 8, DefaultQueryLayers);
    EXPECT_EQ(n, 0) << "A lies beyond the sweep";
    // With no capacity the result is 0, although three boxes lie in the way.
    EXPECT_EQ(physics.SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 20, hits, 0, AllLayers), 0);
}

TEST_F(Queries, SphereSweepCountsInitialOverlapsAtDistanceZero) {
    RayHit hits[8];
    // Starts inside A's reach (A spans z 4.5..5.5; the sphere 4.3..5.3).
    int n = physics.SphereCast({0, 1, 4.8f}, 0.5f, {0, 0, 1}, 20, hits, 8, AllLayers);
    // Near ends at z 3.5, behind the sphere's back at 4.3, so it is not hit. B is touched after
    // 9.5 - 0.5 - 4.8 = 4.2.
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[0].entity, a);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[1].entity, b);
    EXPECT_NEAR(hits[1].distance, 4.2f, 1e-2);

    // The pick-up search: a short sweep straight down from inside a box.
    n = physics.SphereCast({0.2f, 1.2f, 5}, 1.0f, {0, -1, 0}, 0.01f, hits, 8, 1u << 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[0].entity, a);
    EXPECT_EQ(hits[0].distance, 0);

    // A sphere resting on the terrain overlaps it.
    n = physics.SphereCast({-3, 0.4f, -3}, 0.5f, {0, -1, 0}, 0.01f, hits, 8, AllLayers);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[0].entity->Name(), "Ground");
}

TEST_F(Queries, QueriesAllocateNothing) {
    RayHit hit;
    RayHit hits[4];
    auto query = [&] {
        int found = 0;
        found += physics.Raycast({0, 1, 0}, {0, 0, 1}, kInf, AllLayers, hit);
        found += physics.Raycast({3, 40, 2}, {0, -1, 0}, hit);
        found += physics.SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 20, hits, 4, AllLayers);
        found += physics.SphereCast({0, 1, 4.8f}, 0.5f, {0, 0, 1}, 20, hits, 4, AllLayers);
        return found;
    };
    query();  // warms Bullet's traversal stacks and algorithm pools
    // Counting starts after the warm-up, so only the 100 rounds below are measured.
    AllocationCounter counter;
    int found = 0;
    for (int i = 0; i < 100; ++i) found += query();
    EXPECT_EQ(counter.Count(), 0u);
    // Each round finds 1 + 1 + 3 + 2 = 7, so the queries were doing their full work while nothing
    // was allocated.
    EXPECT_EQ(found, 100 * (1 + 1 + 3 + 2));
}

TEST_F(Queries, TheDrawnTerrainMeshIsWhatCollides) {
    auto terrain = std::make_shared<TerrainMesh>();
    terrain->Size = {40, 6, 40};
    terrain->Resolution = 32;
    terrain->Generate();
    auto& hills = world.CreateGameObject("Hills");
    hills.placement().localPosition = {100, 0, 0};
    hills.AddComponent<MeshCollider>().sharedMesh = Ref<Mesh>(terrain.get());
    world.Step(0.02f);
    // The points are in the mesh's own coordinates, from 0 to 40 on each side. Adding 100 to x
    // takes them to where Hills stands, well off the flat ground, while HeightAt is asked with the
    // unshifted values. Hills stands at y 0, so the heights compare directly.
    for (Vector3 p : {Vector3(3, 0, 4), Vector3(20, 0, 31.5f), Vector3(37, 0, 9)}) {
        RayHit hit;
        ASSERT_TRUE(physics.Raycast(p + Vector3(100, 50, 0), {0, -1, 0}, hit));
        EXPECT_EQ(hit.entity, &hills);
        EXPECT_NEAR(hit.point.y, terrain->HeightAt(p.x, p.z), 0.02f);
    }
}

TEST(LayerMask, NamesLayersAndBuildsMasks) {
    EXPECT_EQ(LayerMask::LayerToName(NoQueriesLayer), "NoQueries");
    EXPECT_EQ(LayerMask::NameToLayer("NoQueries"), 2);
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Mine")) << "the reserved layer keeps its name";
    EXPECT_TRUE(LayerMask::SetLayerName(9, "Items"));
    // An unknown name adds no bit: "Items" gives 512 and "Default" 1, so the mask is 513.
    EXPECT_EQ(LayerMask::GetMask({"Items", "Default", "Nothing"}), (1u << 9) | 1u);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    // A mask has bits for layers 0 to 31, so 32 is the first number out of range and has an empty
    // name.
    EXPECT_EQ(LayerMask::LayerToName(32), "");
}

}  // namespace
