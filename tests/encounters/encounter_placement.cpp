// The placement of an encounter's character, through Bullet's trigger volumes and real templates.
#include "encounters/encounter_placement.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/sphere_collider.h"
#include "tests/encounters/trigger_world.h"

using EncounterTest::TriggerWorld;
using Quillfen::Encounters::EncounterPlacement;

namespace {

// Fixture with one trigger volume named Roadside that carries the placement under test. The name
// matters, because the error messages begin with it.
struct Placed : TriggerWorld {
    explicit Placed(const std::string& alternative) {
        met = Event("Met");
        Engine::GameObject& volume = world->CreateGameObject("Roadside");
        // Switched off while it is being built, so the placement already has its event and
        // templates when it becomes active and starts to listen.
        volume.SetActive(false);
        // StepIn puts a walker at the origin, half a unit from the centre and inside the radius of
        // 2, while StepOut puts it at x = 20, far outside. The offset also tells a character
        // placed here from one left at the origin.
        volume.placement().SetPosition({0.5f, 0, 0});
        auto& sphere = volume.AddComponent<Engine::Physics::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 2;
        placement = &volume.AddComponent<EncounterPlacement>();
        placement->EncounterEvent = met;
        placement->Encounter = EncounterTest::kStranger;
        placement->AlternativeEncounter = alternative;
        volume.SetActive(true);
        Frame();
    }
    std::shared_ptr<Quillfen::Events::GameEvent> met;
    EncounterPlacement* placement = nullptr;
};

}  // namespace

TEST(EncounterPlacement, BeforeTheEventThePlayerBringsTheCharacterAndTakesItAway) {
    Placed w(EncounterTest::kStrangerLater);
    Engine::GameObject& mother = w.Walker("Player");
    Engine::GameObject& fox = w.Walker("Untagged");
    // The second round shows that leaving before the event resets the placement, so the same
    // character can be brought again.
    for (int round = 0; round < 2; ++round) {
        w.StepIn(fox);
        EXPECT_EQ(w.CountNamed("Stranger"), 0) << "only the player brings the character";
        w.StepOut(fox);
        w.StepIn(mother);
        ASSERT_EQ(w.CountNamed("Stranger"), 1);
        Engine::GameObject* stranger = w.placement->encounterInstance.Get();
        ASSERT_NE(stranger, nullptr);
        // at the placement, with the template's own rotation
        EXPECT_EQ(stranger->placement().position(), Engine::Vector3(0.5f, 0, 0));
        // The 90 degrees come from the rotation that WriteTemplate puts into each template.
        EXPECT_NEAR(stranger->placement().eulerAngles().y, 90, 1e-3);
        w.StepOut(mother);
        EXPECT_EQ(w.CountNamed("Stranger"), 0);
        EXPECT_FALSE(w.placement->encounterInstance);
    }
}

TEST(EncounterPlacement, AfterTheEventTheCharacterStaysAndTheAlternativeComesNext) {
    struct Case {
        const char* alternative;
        const char* next;  ///< Who a later entry brings, or nobody.
    } cases[] = {{EncounterTest::kStrangerLater, "Stranger Later"}, {"", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alternative);
        Placed w(c.alternative);
        Engine::GameObject& mother = w.Walker("Player");
        w.StepIn(mother);
        // The placement listens to this event itself. Once it is raised, leaving the volume keeps
        // the character.
        w.met->Raise();
        EXPECT_TRUE(w.placement->encounterTriggered);
        w.StepOut(mother);
        EXPECT_EQ(w.CountNamed("Stranger"), 1) << "leaving no longer removes her";
        w.StepIn(mother);
        EXPECT_EQ(w.CountNamed("Stranger"), 1);
        EXPECT_EQ(w.CountNamed("Stranger Later"), 0) << "nothing while she is there";
        w.StepOut(mother);
        // Destroyed while the player is outside, and the frame after it completes the removal, so
        // the next entry finds the place free and turns to the alternative.
        w.world->Destroy(*w.placement->encounterInstance);
        w.Frame();
        w.StepIn(mother);
        EXPECT_EQ(w.CountNamed("Stranger"), 0);
        EXPECT_EQ(w.CountNamed("Stranger Later"), c.next ? 1 : 0);
    }
}

TEST(EncounterPlacement, ListensOnlyWhileActive) {
    Placed w(EncounterTest::kStrangerLater);
    w.placement->entity()->SetActive(false);
    w.met->Raise();
    EXPECT_FALSE(w.placement->encounterTriggered);
    w.placement->entity()->SetActive(true);
    w.met->Raise();
    EXPECT_TRUE(w.placement->encounterTriggered);
}

TEST(EncounterPlacement, ABrokenTemplateIsReportedAndNothingIsPlaced) {
    Engine::CapturingLogSink log;
    Placed w("");
    // Replaced after activation but before anybody enters, since the template is loaded on entry.
    w.placement->Encounter = "Missing.template";
    Engine::GameObject& mother = w.Walker("Player");
    w.StepIn(mother);
    EXPECT_FALSE(w.placement->encounterInstance);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Roadside: Encounter: "));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Missing.template"));
}
