#include "ai/controller/ai_controller.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "ai/tree/sequence.h"
#include "engine/core/alloc_counter.h"
#include "engine/core/world.h"
#include "player/character_movement.h"
#include "tests/ai/npc_world.h"

namespace {

using Engine::Vector3;
using Quillfen::AI::AIController;
using Quillfen::AI::NodeStates;
using QuillfenTest::Journal;

constexpr float kDt = 0.02f;
constexpr NodeStates R = NodeStates::Running;

class AIControllerTest : public ::testing::Test {
protected:
    QuillfenTest::NpcWorld field;
    QuillfenTest::TreeKit kit;
};

TEST_F(AIControllerTest, AtStartTheContextHoldsThePlayerAndTheTreeRunsEveryFrame) {
    Engine::GameObject& player = field.AddPlayer({5, 0, 5});
    auto context = QuillfenTest::NpcWorld::NewContext("Context");
    auto root = kit.Make<Quillfen::AI::Sequence>("Root", {kit.Leaf("Tick", {R})});
    AIController& npc = field.AddNpc("Npc", {-10, 0, 0}, root, context);
    EXPECT_TRUE(npc.AIActive);
    field.world.Step(kDt);
    EXPECT_EQ(context->Get<Engine::GameObject>(AIController::kPlayerName), &player);
    EXPECT_EQ(npc.BehaviorTree.RootNode, root.get());
    EXPECT_NE(npc.playerMovement, nullptr);
    field.world.Step(kDt);
    EXPECT_EQ(kit.Take(), (Journal{"Tick", "Tick+"}));
}

TEST_F(AIControllerTest, SetAIFreezesTheTreeAndResumesItFreshAndStopsTheAgentEitherWay) {
    auto root = kit.Make<Quillfen::AI::Sequence>("Root", {kit.Leaf("Tick", {R})});
    AIController& npc = field.AddNpc("Npc", {-10, 0, 0}, root);
    Engine::CapturingLogSink quiet;  // no authored context
    field.world.Step(kDt);
    kit.Take();
    for (bool active : {false, true}) {
        npc.NavigationAgent->Resume();
        npc.SetAI(active);
        EXPECT_TRUE(npc.NavigationAgent->isStopped) << active;
        EXPECT_FALSE(npc.BehaviorTree.continuing);
        field.world.Step(kDt);
        field.world.Step(kDt);
        EXPECT_EQ(kit.Take(), active ? (Journal{"Tick", "Tick+"}) : (Journal{})) << active;
    }
}

TEST_F(AIControllerTest, MoveToHandsTheCornersToTheMovementAndThePathToTheAgent) {
    AIController& npc = field.AddNpc("Npc", {-10, 0, 0}, nullptr);
    {
        Engine::CapturingLogSink quiet;
        field.world.Step(kDt);
    }
    npc.MoveTo({10, 0, 0});  // round the wall
    Quillfen::Player::CharacterMovement& m = *npc.playerMovement;
    EXPECT_TRUE(m.IsMoving);
    EXPECT_EQ(m.PositionOnPath, 0);
    ASSERT_GE(m.Waypoints.size(), 3u);
    EXPECT_EQ(m.Waypoints, npc.navMeshPath.corners());
    EXPECT_EQ(npc.NavigationAgent->path().corners(), m.Waypoints);
    // An unreachable target leaves the movement's path alone; the agent gets the query's result all the same.
    const auto before = m.Waypoints;
    npc.MoveTo({0, 30, 300});
    EXPECT_EQ(m.Waypoints, before);
    EXPECT_EQ(npc.NavigationAgent->path().corners(), npc.navMeshPath.corners());
}

TEST_F(AIControllerTest, MissingPiecesAreReportedAndTheControllerStillRuns) {
    Engine::CapturingLogSink log;
    Engine::GameObject& bare = field.world.CreateGameObject("Bare");
    auto& controller = bare.AddComponent<AIController>();
    field.world.Step(kDt);
    field.world.Step(kDt);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "AIController 'Bare': no AIContext is set"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "AIController 'Bare': the object has no Quillfen.Player.CharacterMovement"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "AIController 'Bare': no RootNode is set"));
    controller.MoveTo({5, 0, 5});  // nothing to walk: no crash
    controller.Stand();
}

TEST_F(AIControllerTest, AFollowerCatchesUpWithAWalkingPlayerAndSteadyFramesAllocateNothing) {
    Engine::GameObject& mother = field.AddPlayer({-12, 0, -12});
    auto& motherWalk = mother.AddComponent<Quillfen::Player::CharacterMovement>();
    motherWalk.MovementSpeed.Constant = 2.4f;
    motherWalk.RotationSpeed.Constant = 7;
    motherWalk.waypointDeadzone = 0.2f;
    // Each follower its own tree and context: node state is per asset.
    std::vector<std::unique_ptr<QuillfenTest::FollowTree>> trees;
    std::vector<AIController*> followers;
    for (int i = 0; i < 8; ++i) {
        trees.push_back(std::make_unique<QuillfenTest::FollowTree>());
        followers.push_back(&field.AddNpc("Kid" + std::to_string(i), {-12 + 0.5f * static_cast<float>(i), 0, -15},
                                          trees.back()->root, QuillfenTest::NpcWorld::NewContext("Kid")));
    }
    field.world.Step(kDt);
    for (AIController* f : followers) {
        f->playerMovement->MovementSpeed.Constant = 2.8f;
        f->playerMovement->RotationSpeed.Constant = 7;
    }
    const Vector3 stops[] = {{-12, 0, 12}, {12, 0, 12}, {12, 0, -12}, {-12, 0, -12}};
    float worst = 0;
    int walked = 0;
    auto walkTo = [&](Vector3 stop, bool measure) {
        motherWalk.CalculatePath(stop);
        for (int frame = 0; frame < 1500 && motherWalk.IsMoving; ++frame, ++walked) {
            field.world.Step(kDt);
            if (!measure) continue;
            for (AIController* f : followers)
                worst = std::max(worst, glm::distance(f->position(), mother.transform().position()));
        }
    };
    walkTo(stops[0], false);  // the first leg: every name and room made once
    field.world.Step(kDt);
    Engine::AllocationCounter counter;
    for (int leg = 1; leg < 4; ++leg) walkTo(stops[leg], true);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GT(walked, 4 * 24 / (2.4f * kDt) * 0.9f);  // four legs of 24 units at 2.4 units/s
    EXPECT_LT(glm::distance(mother.transform().position(), stops[3]), 0.3f);
    EXPECT_LT(worst, 4.0f);
    for (AIController* f : followers) {
        for (int frame = 0; frame < 200; ++frame) field.world.Step(kDt);
        EXPECT_LT(glm::distance(f->position(), mother.transform().position()), 2.3f) << f->gameObject()->Name();
    }
}

}  // namespace
