/*
 * Sends presses through a ground that carries the tutorial's signal and the walking handler, and
 * counts what each of them raises. Both get the same press record in component order, so what the
 * first does to the used flag decides whether the second acts. The tutorial's Pointer decides
 * whether a press counts as a step.
 */
#include "player/move_event.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/events/event_listener.h"
#include "engine/core/pointer_event_data.h"
#include "player/nav_mesh_raycast.h"
#include "tests/player/player_world.h"

namespace {

using Quillfen::Events::GameEvent;
using Quillfen::Player::MoveEvent;
using Quillfen::Player::NavMeshRaycast;

struct Count final : Quillfen::Events::IEventListener {
    void OnEventRaised() override { ++raised; }
    int raised = 0;
};

// The ground as the game scene has it: the tutorial's signal before the ground's own handler.
struct TutorialGround {
    // MoveEvent is added before NavMeshRaycast, the same order in which Press calls them. Both
    // events exist before this body runs, as their members are declared ahead of the references.
    explicit TutorialGround(QuillfenTest::PlayerWorld& field, int step)
        : tutorial(field.world.CreateGameObject("Tutorial").AddComponent<ContinueTutorial>()),
          ground(field.world.CreateGameObject("Ground")),
          move(ground.AddComponent<MoveEvent>()),
          raycast(ground.AddComponent<NavMeshRaycast>()) {
        tutorial.ContinueEvent = next;
        next->Listeners.push_back(&steps);
        move.RaiseEventInt = step;
        move.Continue = Engine::Ref<ContinueTutorial>(&tutorial);
        raycast.PointerDown = pressed;
        pressed->Listeners.push_back(&walks);
    }
    // As the event system delivers a press: one record, every component in order.
    void Press(bool alreadyUsed) {
        Engine::PointerEventData data;
        data.used = alreadyUsed;
        move.OnPointerDown(data);
        raycast.OnPointerDown(data);
    }

    std::shared_ptr<GameEvent> next = std::make_shared<GameEvent>(), pressed = std::make_shared<GameEvent>();
    Count steps, walks;
    ContinueTutorial& tutorial;
    // Must stay above move and raycast: members are initialised in order of declaration, and both
    // are added to this object.
    Engine::GameObject& ground;
    MoveEvent& move;
    NavMeshRaycast& raycast;
};

TEST(MoveEvent, TheFirstPressTakesTheStepAndStillWalks) {
    QuillfenTest::PlayerWorld field;
    TutorialGround g(field, 0);
    g.Press(false);
    EXPECT_EQ(g.steps.raised, 1);
    EXPECT_EQ(g.tutorial.Pointer, 1);
    EXPECT_EQ(g.walks.raised, 1);  // the press was left unused for the ground's handler

    // Pointer is now 1 and the signal still carries step 0, so this press only walks.
    g.Press(false);
    EXPECT_EQ(g.steps.raised, 1);
    EXPECT_EQ(g.walks.raised, 2);
}

TEST(MoveEvent, APressAnotherHandlerUsedOrAStepOutOfTurnTakesNothing) {
    QuillfenTest::PlayerWorld field;
    TutorialGround used(field, 0);
    used.Press(true);
    EXPECT_EQ(used.steps.raised, 0);
    EXPECT_EQ(used.tutorial.Pointer, 0);

    // Step 3 does not match Pointer 0, so an unused press is not enough. This second tutorial in
    // the same world is reached by reference, so the first does not interfere.
    TutorialGround early(field, 3);
    early.Press(false);
    EXPECT_EQ(early.steps.raised, 0);
    EXPECT_EQ(early.tutorial.Pointer, 0);
}

}  // namespace
