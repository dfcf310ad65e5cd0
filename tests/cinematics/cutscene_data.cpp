// Starting a clip cutscene from a trigger volume, on real trigger volumes.
#include "cinematics/cutscene_data.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "cinematics/animation_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/timeline/timeline_file.h"
#include "tests/support/game_types.h"

namespace {

using Quillfen::Animations::AnimationController;
using Quillfen::Animations::CutsceneData;

// Sets a trigger box at the origin, two characters outside it, a mark for each of them and a
// director holding a five-second timeline. A test moves a character in with Enter and then looks
// at the characters, the director and hasTriggered.
class CutsceneDataTest : public ::testing::Test {
protected:
    CutsceneDataTest() {
        world.AddSystem(physics);
        mother.tag = "Player";
        // Both characters get the same collider and controller. They differ in their place along
        // z, in IsPlayer and in the tag, so a different outcome for the child has to come from who
        // entered.
        for (Engine::GameObject* who : {&mother, &child}) {
            who->placement().localPosition = {-6, 0, who == &mother ? 0.0f : 1.0f};
            who->AddComponent<Engine::Physics::SphereCollider>();
            auto& c = who->AddComponent<AnimationController>();
            c.IsPlayer = who == &mother;
        }
        momMark.placement().localPosition = {1, 0, 5};
        kidMark.placement().localPosition = {2, 0, 5};
        timeline.Timeline = cut;
        auto& box = volume.AddComponent<Engine::Physics::BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        box.isStatic = true;
        cutscene.AnimationID = "Meet";
        cutscene.MomTransform = &momMark;
        cutscene.KidTransform = &kidMark;
        cutscene.Timeline = &timeline;
        // Comes after the marks, the timeline and the trigger settings, so the volume never runs
        // half set up.
        volume.SetActive(true);
        // One frame with both characters at x = -6, outside the box, so that a later Enter is a
        // real crossing from outside to inside.
        world.Step(0.02f);
    }
    void Enter(Engine::GameObject& who) {
        // Places the character at the centre of the box; the single step after it must both detect
        // the overlap and run the reaction, as the tests check straight away.
        who.placement().localPosition = {0, 0, 0};
        world.Step(0.02f);
    }

    std::shared_ptr<Engine::Timeline> cut = Engine::ReadTimelineText(
        R"({ "Duration": 5, "Tracks": [ { "Name": "Cues", "Kind": "Signal", "Events": [ { "Time": 4, "Name": "end" } ] } ] })",
        "cut.timeline");
    // Declared before the world, so it is destroyed after the world that has been given it as a
    // system.
    Engine::Physics::PhysicsWorld physics;
    Engine::World world{QuillfenTest::GameTypes(), std::filesystem::path()};
    Engine::GameObject& mother = world.CreateGameObject("PlayerController");
    Engine::GameObject& child = world.CreateGameObject("Child");
    Engine::GameObject& momMark = world.CreateGameObject("MomMark");
    Engine::GameObject& kidMark = world.CreateGameObject("KidMark");
    Engine::TimelinePlayer& timeline = world.CreateGameObject("Director").AddComponent<Engine::TimelinePlayer>();
    // The lambda switches the object off before the reference is bound, so the CutsceneData added
    // below joins an inactive object.
    Engine::GameObject& volume = [this]() -> Engine::GameObject& {
        Engine::GameObject& v = world.CreateGameObject("Meeting");
        v.SetActive(false);  // activated once the characters exist, as a scene does after building
        return v;
    }();
    CutsceneData& cutscene = volume.AddComponent<CutsceneData>();
};

TEST_F(CutsceneDataTest, TheMotherEnteringPlacesEachCharacterAtItsMarkAndPlaysTheTimeline) {
    Enter(mother);
    EXPECT_TRUE(cutscene.hasTriggered);
    // Enter put her at the origin, so standing at (1, 0, 5) shows that the cutscene moved her.
    EXPECT_EQ(mother.placement().position(), momMark.placement().position());
    EXPECT_EQ(child.placement().position(), kidMark.placement().position());
    EXPECT_TRUE(mother.FindComponent<AnimationController>()->animationIsPlaying);
    EXPECT_TRUE(timeline.IsPlaying());
}

TEST_F(CutsceneDataTest, TheChildEnteringStartsNothing) {
    Enter(child);
    EXPECT_FALSE(cutscene.hasTriggered);
    EXPECT_FALSE(timeline.IsPlaying());
    EXPECT_FALSE(child.FindComponent<AnimationController>()->animationIsPlaying);
}

TEST_F(CutsceneDataTest, EnteringAgainDoesNotStartItAgain) {
    Enter(mother);
    for (Engine::GameObject* who : {&mother, &child}) who->FindComponent<AnimationController>()->EndCutscene();
    // Only a few hundredths of the five seconds have passed, so without this the timeline would
    // still be playing and the check below could not tell a restart from the first run.
    timeline.Stop();
    // She has to leave and be seen outside for one step, or the next Enter would not be a new
    // entry.
    mother.placement().localPosition = {-6, 0, 0};
    world.Step(0.02f);
    Enter(mother);
    EXPECT_FALSE(timeline.IsPlaying());
    EXPECT_EQ(mother.placement().position(), Engine::Vector3(0, 0, 0)) << "where she walked, not at her mark";
}

}  // namespace
