/*
 * Sends a tagged object through a spherical trigger and counts the events raised on the way in and
 * out. The helper world finishes the volume before activating it, and a walk uses a new object
 * that is destroyed at the end, so walks do not affect one another. Cases vary the required tag,
 * the walker's tag and whether there is an event for entering at all.
 */
#include "core/invokers/trigger_volume_event_invoker.h"

#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "tests/core/core_test.h"

namespace {

using namespace Quillfen::Events;

struct TriggerWorld : CoreTest::CoreWorld {
    TriggerWorld(const std::string& requireTag, bool withEnter) {
        world.AddSystem(physics);
        Engine::GameObject& volume = Inactive("Gate");
        volume.AddComponent<Engine::Physics::SphereCollider>().isTrigger = true;
        auto& invoker = volume.AddComponent<TriggerVolumeEventInvoker>();
        invoker.RequireTag = requireTag;
        // Otherwise OnEnter stays unset, which tests that a missing event is passed over and the
        // exit still raises.
        if (withEnter) invoker.OnEnter = enter;
        invoker.OnExit = exit;
        volume.SetActive(true);
        enter->Listeners.push_back(&entered);
        exit->Listeners.push_back(&exited);
    }
    // The physics system is a member of this struct and is destroyed before the world in the base
    // struct, so the world has to let go of it first.
    ~TriggerWorld() { world.RemoveSystem(physics); }

    /// Walks an object with `tag` through the volume and back out.
    void WalkThrough(const std::string& tag) {
        Engine::GameObject& walker = world.CreateGameObject("Walker");
        walker.tag = tag;
        walker.placement().SetPosition({10, 0, 0});
        walker.AddComponent<Engine::Physics::SphereCollider>();
        // A frame outside the volume comes first, so the move to the centre is an entry.
        world.Step(0.02f);
        walker.placement().SetPosition({0, 0, 0});
        world.Step(0.02f);
        // A second frame inside: staying must not count as another entry.
        world.Step(0.02f);
        walker.placement().SetPosition({10, 0, 0});
        world.Step(0.02f);
        world.Destroy(walker);
        // Lets the destruction take effect before another walk begins.
        world.Step(0.02f);
    }

    Engine::Physics::PhysicsWorld physics;
    std::shared_ptr<GameEvent> enter = CoreTest::MakeAsset<GameEvent>("Enter");
    std::shared_ptr<GameEvent> exit = CoreTest::MakeAsset<GameEvent>("Exit");
    CoreTest::CountingListener entered, exited;
};

TEST(CoreTriggerVolumeEventInvoker, RaisesForCollidersThatPassTheTagTest) {
    struct Case {
        std::string requireTag;
        bool withEnter;
        std::string walkerTag;
        int enters, exits;
    };
    // The tag must match exactly, so "player" does not pass for "Player". A required tag that is
    // empty or made of blanks lets everyone through, even a walker without a tag.
    const Case cases[] = {
        {"Player", true, "Player", 1, 1},
        {"Player", true, "", 0, 0},
        {"Player", true, "player", 0, 0},
        {"", true, "", 1, 1},
        {" \t", true, "Kid", 1, 1},
        {"", false, "Player", 0, 1},
    };
    for (const Case& c : cases) {
        TriggerWorld w(c.requireTag, c.withEnter);
        w.WalkThrough(c.walkerTag);
        EXPECT_EQ(w.entered.count, c.enters) << "'" << c.requireTag << "' / " << c.walkerTag;
        EXPECT_EQ(w.exited.count, c.exits) << "'" << c.requireTag << "' / " << c.walkerTag;
    }
}

TEST(CoreTriggerVolumeEventInvoker, RaisesOnEveryEntryAndExit) {
    TriggerWorld w("Player", true);
    w.WalkThrough("Player");
    w.WalkThrough("Player");
    EXPECT_EQ(w.entered.count, 2);
    EXPECT_EQ(w.exited.count, 2);
}

}  // namespace
