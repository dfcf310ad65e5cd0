// The tutorial's light volume on real trigger volumes.
#include "cinematics/light_enter.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/game_types.h"

namespace {

// Joins a trigger box to a tutorial through LightEnter, with a walker outside the box. What the
// volume did is read from the tutorial's Pointer.
class LightEnterTest : public ::testing::Test {
protected:
    LightEnterTest() {
        world.AddSystem(physics);
        auto& box = volume.AddComponent<Engine::Physics::BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        box.isStatic = true;
        enter.Continue = &tutorial;
        // The step that an entry offers. It is step 1 and not 0, so a test can choose whether the
        // tutorial is ready for it.
        enter.RaiseEventInt = 1;
        walker.placement().localPosition = {-5, 0, 0};
        walker.AddComponent<Engine::Physics::SphereCollider>();
        world.Step(0.02f);
    }
    // Goes in and out with a step after each move, so the entry and the exit are both seen and a
    // second call counts as a new entry.
    void WalkThrough() {
        walker.placement().localPosition = {0, 0, 0};
        world.Step(0.02f);
        walker.placement().localPosition = {-5, 0, 0};
        world.Step(0.02f);
    }

    Engine::Physics::PhysicsWorld physics;
    Engine::World world{QuillfenTest::GameTypes(), std::filesystem::path()};
    ContinueTutorial& tutorial = world.CreateGameObject("Tutorial").AddComponent<ContinueTutorial>();
    Engine::GameObject& volume = world.CreateGameObject("Light");
    LightEnter& enter = volume.AddComponent<LightEnter>();
    Engine::GameObject& walker = world.CreateGameObject("Child");
};

TEST_F(LightEnterTest, EveryEntryOfAnyColliderOffersTheStep) {
    WalkThrough();
    EXPECT_EQ(tutorial.Pointer, 0) << "step 1 is not taken before step 0";
    // Moves Pointer from 0 to 1, so the same offer that was refused before is now the one
    // expected.
    tutorial.RaiseContinueEvent(0);
    WalkThrough();
    EXPECT_EQ(tutorial.Pointer, 2) << "the second entry offered step 1 again, and it was taken";
    EXPECT_TRUE(tutorial.eventHaveBeenUsed[1]);
}

TEST_F(LightEnterTest, NothingHappensWhileNobodyEnters) {
    // With Pointer at 1 a single offer of step 1 would be taken and move it to 2, so staying at 1
    // shows that none was made.
    tutorial.RaiseContinueEvent(0);
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_EQ(tutorial.Pointer, 1);
}

}  // namespace
