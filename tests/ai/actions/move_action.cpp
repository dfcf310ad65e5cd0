/*
 * Calls MoveAction::Act by hand on a single NPC and checks both the state it returns and the
 * waypoints it leaves in playerMovement. The action finds its destination in the shared context
 * under "Goal", so a test writes that entry before calling Act. Npc() builds the NPC, steps the
 * world once and switches its AI off, and from then on each test decides when frames pass.
 */
#include "ai/actions/move_action.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "player/character_movement.h"
#include "tests/ai/npc_world.h"

namespace {

using Engine::Vector3;
using Quillfen::AI::AIController;
using Quillfen::AI::MoveAction;
using Quillfen::AI::NodeStates;

constexpr float kDt = 0.02f;

class MoveActionTest : public ::testing::Test {
protected:
    MoveActionTest() {
        move->Target_ID = "Goal";
        context->SetName("Context");
    }
    /// An NPC at (-10, 0, 0) whose tree is the move action alone, after its first frame.
    AIController& Npc() {
        auto leaf = std::make_shared<Quillfen::AI::ActionNode>(Engine::Ref<Quillfen::AI::Action>(move));
        // The fixture shares ownership of the node, so it lives until the test ends.
        keep = leaf;
        AIController& npc = field.AddNpc("Walker", {-10, 0, 0}, leaf, context);
        npc.AIActive = false;  // the test calls the action itself
        field.world.Step(kDt);
        return npc;
    }

    // Declared before the context because that is made from it: members are initialised in this
    // order and destroyed in reverse.
    QuillfenTest::NpcWorld field;
    std::shared_ptr<MoveAction> move = std::make_shared<MoveAction>();
    std::shared_ptr<Quillfen::AI::AIContext> context = field.NewContext("Context");
    std::shared_ptr<Quillfen::AI::Node> keep;
};

TEST_F(MoveActionTest, AWithinTheDefaultOffsetSucceedsAtOnceAndStillHandsThePathOn) {
    EXPECT_FLOAT_EQ(move->Offset, 1.2f);
    AIController& npc = Npc();
    // One unit from the NPC, inside the offset of 1.2, so no walking is needed for success.
    context->Set("Goal", Vector3(-9, 0, 0));
    EXPECT_EQ(move->Act(npc, false), NodeStates::Success);
    EXPECT_TRUE(npc.playerMovement->IsMoving);
    EXPECT_EQ(npc.playerMovement->PositionOnPath, 0);
    ASSERT_EQ(npc.playerMovement->Waypoints.size(), 2u);
    EXPECT_NEAR(npc.playerMovement->Waypoints.back().x, -9, 1e-3f);
    EXPECT_EQ(npc.NavigationAgent->path().corners(), npc.playerMovement->Waypoints);
}

TEST_F(MoveActionTest, AFarPointRunsEveryFrameUntilTheNpcIsWithinTheOffset) {
    AIController& npc = Npc();
    context->Set("Goal", Vector3(10, 0, 0));  // round the wall
    npc.AIActive = true;
    int frames = 0;
    for (; frames < 2000; ++frames) {
        // Measured before Act and before the step, so it is the distance that Act's answer has to
        // agree with.
        const float before = glm::distance(npc.position(), Vector3(10, 0, 0));
        // Only the first call is a fresh start; the later ones continue the same move.
        const NodeStates r = move->Act(npc, frames > 0);
        if (r == NodeStates::Success) {
            EXPECT_LT(before, 1.2f);
            break;
        }
        EXPECT_EQ(r, NodeStates::Running);
        EXPECT_GE(before, 1.2f);
        // Off before the world steps, so the controller does not run the action beside the test's
        // own calls.
        npc.AIActive = false;
        field.world.Step(kDt);
    }
    EXPECT_LT(frames, 2000);
    // 20 units at speed 5 take 4 s, which is 200 frames of 0.02 s, and the way round the wall is
    // longer. The limit of 2000 frames, 40 s, ends the loop if the NPC never arrives.
    EXPECT_GT(frames, 20 / (5 * kDt));  // at least the straight 20 units at speed 5
}

TEST_F(MoveActionTest, TheDestinationIsAPointOrASceneObjectAndAnythingElseFails) {
    AIController& npc = Npc();
    Engine::GameObject& flag = field.world.CreateGameObject("Flag");
    flag.placement().SetPosition({-10, 0, 5});
    context->Set("Goal", Engine::Ref<Engine::Object>(&flag));
    EXPECT_EQ(move->Act(npc, false), NodeStates::Running);
    EXPECT_NEAR(npc.playerMovement->Waypoints.back().z, 5, 1e-3f);

    const std::pair<const char*, std::function<void()>> failures[] = {
        {"a name never set", [&] { move->Target_ID = "Nowhere"; }},
        {"a number", [&] { context->Set("Goal", 3.0f); }},
        {"a destroyed object", [&] {
             context->Set("Goal", Engine::Ref<Engine::Object>(&flag));
             field.world.Destroy(flag);
             field.world.Step(kDt);
         }},
    };
    for (const auto& [what, arrange] : failures) {
        SCOPED_TRACE(what);
        arrange();
        // A known path of one point goes in before the call, so a size of 1 afterwards shows that
        // Act put no new path in its place.
        npc.playerMovement->Waypoints = {npc.position()};
        EXPECT_EQ(move->Act(npc, false), NodeStates::Failure);
        EXPECT_EQ(npc.playerMovement->Waypoints.size(), 1u);  // no path handed on
    }
}

}  // namespace
