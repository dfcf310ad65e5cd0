// Reaching the tutorial's step gate through a component reference.
#include "inventory/tutorial/tutorial_continue.h"

#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "tests/inventory/item_world.h"

namespace {

TEST(TutorialContinue, AGateTakesTheStepAnythingElseIsAnErrorAndNothingIsNothing) {
    QuillfenTest::ItemWorld w;
    Engine::GameObject& holder = w.world.CreateGameObject("Tutorial");
    // The gate is passed on as a plain component reference, so the step has to find the
    // TutorialContinue interface behind it. The sphere collider is a component without that
    // interface, which makes it the error case.
    auto& gate = holder.AddComponent<QuillfenTest::StepGate>();
    auto& other = holder.AddComponent<Engine::Physics::SphereCollider>();
    Quillfen::Player::ContinueTutorialStep(Engine::Ref<Engine::Component>(&gate), 3);
    EXPECT_EQ(gate.steps, std::vector<int>{3});
    Quillfen::Player::ContinueTutorialStep(Engine::Ref<Engine::Component>(&other), 4);
    EXPECT_TRUE(w.log.Contains(Engine::LogLevel::Error, "step 4"));
    // Emptied so that the check after the next call sees only what the empty reference logs.
    w.log.Clear();
    Quillfen::Player::ContinueTutorialStep({}, 5);
    EXPECT_TRUE(w.log.Entries().empty());
    EXPECT_EQ(gate.steps, std::vector<int>{3});
}

}  // namespace
