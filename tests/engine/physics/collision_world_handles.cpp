// Body handles stay tied to the body they were given for: once a body is
// removed its slot may hold another, and the old handle must not reach it.
#include "engine/physics/collision_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>

using namespace Engine;
using namespace Engine::Physics;

namespace {

BodyDesc UnitBoxAt(Vector3 position) {
    BodyDesc d;
    d.position = position;
    return d;
}

/// Distance along +z from the origin to the nearest body on layer 0, or -1.
float NearestAlongZ(const CollisionWorld& world) {
    RayHit hit;
    if (!world.Raycast({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity(), 1u, hit)) return -1;
    return hit.distance;
}

TEST(CollisionWorldHandles, AStaleHandleIsRefusedAndLeavesTheSlotsNextBodyAlone) {
    struct Case {
        const char* what;
        std::function<void(CollisionWorld&, BodyId)> use;
    };
    const Case cases[] = {
        {"Remove", [](CollisionWorld& w, BodyId b) { w.Remove(b); }},
        {"SetPose", [](CollisionWorld& w, BodyId b) { w.SetPose(b, {0, 0, 2}, {1, 0, 0, 0}); }},
        {"SetShape",
         [](CollisionWorld& w, BodyId b) {
             ShapeDesc big;
             big.halfExtents = {5, 5, 5};
             w.SetShape(b, big);
         }},
        {"SetLayer", [](CollisionWorld& w, BodyId b) { w.SetLayer(b, 7); }},
        {"SetFlags", [](CollisionWorld& w, BodyId b) { w.SetFlags(b, true, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CollisionWorld world;
        world.queriesHitTriggers = false;  // so a body turned trigger would vanish from the ray
        const BodyId old = world.Add(UnitBoxAt({0, 0, 20}));
        world.Remove(old);
        const BodyId next = world.Add(UnitBoxAt({0, 0, 10}));
        ASSERT_EQ(next.slot, old.slot) << "the freed slot is reused";
        EXPECT_NE(next.generation, old.generation);
        EXPECT_FALSE(world.Contains(old));
        EXPECT_TRUE(world.Contains(next));

        EXPECT_THROW(c.use(world, old), std::out_of_range);
        EXPECT_TRUE(world.Contains(next));
        EXPECT_FLOAT_EQ(NearestAlongZ(world), 9.5f) << "the new body kept its pose, shape, layer and kind";
    }
}

TEST(CollisionWorldHandles, HandlesThatNeverNamedABodyAreRefused) {
    CollisionWorld world;
    const BodyId body = world.Add(UnitBoxAt({0, 0, 10}));
    const BodyId none[] = {BodyId{}, BodyId{body.slot + 1, 0}, BodyId{body.slot, body.generation + 1}};
    for (const BodyId& id : none) {
        SCOPED_TRACE(testing::Message() << "slot " << id.slot << " generation " << id.generation);
        EXPECT_FALSE(world.Contains(id));
        EXPECT_THROW(world.SetPose(id, {0, 0, 0}, {1, 0, 0, 0}), std::out_of_range);
    }
    EXPECT_FLOAT_EQ(NearestAlongZ(world), 9.5f);
}

}  // namespace
