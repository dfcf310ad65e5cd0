/*
 * Drives NPC controllers through whole world steps and checks what they do to the tree, the
 * movement and the navigation agent. The short tests take one duty at a time, such as filling the
 * context at start, freezing the tree or passing on a path. Two long simulations then send
 * followers, patrollers and wanderers over the field, and put bounds on their distances and on the
 * allocations of their steady frames. In both, a warm-up comes before the allocation counter is
 * made, so that what is created once isn't counted.
 */
#include "ai/controller/ai_controller.h"

#include <array>
#include <fstream>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "ai/tree/sequence.h"
#include "ai/tree_file/tree_file.h"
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
    auto context = field.NewContext("Context");
    auto root = kit.Make<Quillfen::AI::Sequence>("Root", {kit.Leaf("Tick", {R})});
    AIController& npc = field.AddNpc("Npc", {-10, 0, 0}, root, context);
    EXPECT_TRUE(npc.AIActive);
    field.world.Step(kDt);
    EXPECT_EQ(context->Get<Engine::GameObject>(AIController::kPlayerName), &player);
    EXPECT_EQ(npc.BehaviorTree.RootNode, root.get());
    EXPECT_NE(npc.playerMovement, nullptr);
    field.world.Step(kDt);
    // The leaf answers Running, so the second step continues it; the journal shows that as
    // "Tick+", where the fresh first run is "Tick".
    EXPECT_EQ(kit.Take(), (Journal{"Tick", "Tick+"}));
}

TEST_F(AIControllerTest, SetAIFreezesTheTreeAndResumesItFreshAndStopsTheAgentEitherWay) {
    auto root = kit.Make<Quillfen::AI::Sequence>("Root", {kit.Leaf("Tick", {R})});
    AIController& npc = field.AddNpc("Npc", {-10, 0, 0}, root);
    Engine::CapturingLogSink quiet;  // no authored context
    field.world.Step(kDt);
    // Empties the journal, so that the rounds below see just their own steps.
    kit.Take();
    // Off first, then on. Resume undoes the stop at the start of both rounds, so isStopped shows
    // that SetAI itself stopped the agent. With the continuing flag cleared, the first step after
    // switching on gives "Tick" and not "Tick+".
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
        // The step runs the controller's start, and the sink takes in what is logged about the
        // missing root and context.
        Engine::CapturingLogSink quiet;
        field.world.Step(kDt);
    }
    npc.MoveTo({10, 0, 0});  // round the wall
    Quillfen::Player::CharacterMovement& m = *npc.playerMovement;
    EXPECT_TRUE(m.IsMoving);
    EXPECT_EQ(m.PositionOnPath, 0);
    // A straight path has two points, its start and its end; a third means that the path bends
    // round the wall.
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
    // Added with no movement, agent, context or root. Two steps take it through its start and a
    // later frame in that condition.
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
        // The followers stand in a row from x = -12 to x = -8.5, three units behind the mother in
        // z. That is beyond the tree's 2.2 radius, so they begin by catching up.
        followers.push_back(&field.AddNpc("Kid" + std::to_string(i), {-12 + 0.5f * static_cast<float>(i), 0, -15},
                                          trees.back()->root, field.NewContext("Kid")));
    }
    // By the end of this step the controllers have their playerMovement, which the loop below
    // writes to. A speed of 2.8 against the mother's 2.4 lets a follower that has dropped behind
    // close the gap.
    field.world.Step(kDt);
    for (AIController* f : followers) {
        f->playerMovement->MovementSpeed.Constant = 2.8f;
        f->playerMovement->RotationSpeed.Constant = 7;
    }
    // The corners of a square with sides of 24. The mother starts on the last one, so four legs
    // bring her back to where she began.
    const Vector3 stops[] = {{-12, 0, 12}, {12, 0, 12}, {12, 0, -12}, {-12, 0, -12}};
    float worst = 0;
    int walked = 0;
    // Steps the world until the mother arrives or 1500 frames have gone by. A leg of 24 units at
    // 2.4 units/s takes about 10 seconds, or 500 frames, so the cap is there for a walk that gets
    // stuck. The continue still runs the loop's increments, so unmeasured frames count in walked
    // too.
    auto walkTo = [&](Vector3 stop, bool measure) {
        motherWalk.CalculatePath(stop);
        for (int frame = 0; frame < 1500 && motherWalk.IsMoving; ++frame, ++walked) {
            field.world.Step(kDt);
            if (!measure) continue;
            for (AIController* f : followers)
                worst = std::max(worst, glm::distance(f->position(), mother.placement().position()));
        }
    };
    walkTo(stops[0], false);  // the first leg: every name and room made once
    field.world.Step(kDt);
    Engine::AllocationCounter counter;
    for (int leg = 1; leg < 4; ++leg) walkTo(stops[leg], true);
    EXPECT_EQ(counter.Count(), 0u);
    // 96 / (2.4 * 0.02) is 2000 frames, of which nine tenths, 1800, must be passed. Without this,
    // a mother who never set off would meet the distance limits below with ease.
    EXPECT_GT(walked, 4 * 24 / (2.4f * kDt) * 0.9f);  // four legs of 24 units at 2.4 units/s
    EXPECT_LT(glm::distance(mother.placement().position(), stops[3]), 0.3f);
    // Eight followers keep their personal space from one another too, so the
    // crowd spreads about a body's width beyond where one follower would stand.
    const float crowd = 2 * followers[0]->PersonalSpace;
    EXPECT_LT(worst, 4.0f + crowd);
    // The steps run inside the loop over the followers while the mother stands still: the first
    // follower is checked after 200 frames (4 seconds), the eighth after 1600. The 2.3 is just
    // over the radius of 2.2 within which a follower rests.
    for (AIController* f : followers) {
        for (int frame = 0; frame < 200; ++frame) field.world.Step(kDt);
        EXPECT_LT(glm::distance(f->position(), mother.placement().position()), 2.3f + crowd) << f->entity()->Name();
    }
    for (AIController* a : followers)
        for (AIController* b : followers)
            if (a != b) EXPECT_GT(glm::distance(a->position(), b->position()), a->PersonalSpace - 0.1f);
}

}  // namespace

namespace {

TEST_F(AIControllerTest, PatrollersAndWanderersFromTreeFilesGoRoundAndSteadyFramesAllocateNothing) {
    Quillfen::RegisterAILoaders(field.world.assets());
    std::vector<Engine::Ref<Engine::GameObject>> posts;
    for (const Vector3 p : {Vector3(-10, 0, -12), Vector3(10, 0, 12), Vector3(-10, 0, 12)}) {
        Engine::GameObject& post = field.world.CreateGameObject("Post");
        post.placement().SetPosition(p);
        posts.emplace_back(&post);
    }
    std::vector<AIController*> patrollers, wanderers;
    for (int i = 0; i < 4; ++i) {
        // A file for each NPC, because loading one path twice gives the same nodes, and two
        // controllers would then share their running state.
        const std::string patrol = "Patrol" + std::to_string(i) + ".tree", wander = "Wander" + std::to_string(i) + ".tree";
        std::ofstream(field.folder / patrol) << R"({"Sequence": "Patrol", "children": [
            {"ChooseNextWayPoint": "NextPost", "Target_ID": "Post"},
            {"MoveAction": "WalkToPost", "Target_ID": "Post", "Offset": 0.8},
            {"WaitAction": "Linger", "Duration": 0.5, "Variance": 0.25}]})";
        // The first two entries work together through the context: the spot picked is stored as
        // "Spot", and the walk heads for that name. "Home" comes from outside the tree and is set
        // below, before the first step.
        std::ofstream(field.folder / wander) << R"({"Sequence": "Wander", "children": [
            {"SetRandomPointOnNavMesh": "PickSpot", "Vector_ID": "Spot", "Radius": 6, "Origin_ID": "Home"},
            {"MoveAction": "StrollToSpot", "Target_ID": "Spot", "Offset": 0.6},
            {"WaitAction": "LookAbout", "Duration": 0.3}]})";
        auto patrolContext = field.NewContext("Patrol");
        AIController& p = field.AddNpc("Guard" + std::to_string(i), {-10, 0, -12},
                                       field.world.assets().Load<Quillfen::AI::Node>(patrol).Lock(), patrolContext);
        p.WayPoints = posts;
        patrollers.push_back(&p);
        auto wanderContext = field.NewContext("Wander");
        wanderContext->Set("Home", Vector3(8, 0, -8));
        wanderers.push_back(&field.AddNpc("Wanderer" + std::to_string(i), {8, 0, -8},
                                          field.world.assets().Load<Quillfen::AI::Node>(wander).Lock(), wanderContext));
    }
    auto steps = [&](int frames) {
        for (int f = 0; f < frames; ++f) field.world.Step(kDt);
    };
    steps(600);  // a first round: every name and room made once
    std::vector<int> chosen(patrollers.size(), 0);
    float wanderedFarthest = 0;
    Engine::AllocationCounter counter;
    for (int f = 0; f < 3000; ++f) {
        // Sized for the four patrollers made above, and to be changed along with their number. As
        // an array on the stack it adds nothing to the allocation count.
        std::array<int, 4> before{};
        for (std::size_t i = 0; i < patrollers.size(); ++i) before[i] = patrollers[i]->wayPointIndex;
        field.world.Step(kDt);
        // A post counts as chosen when the index differs across one step; the comparison adds 0 or
        // 1.
        for (std::size_t i = 0; i < patrollers.size(); ++i) chosen[i] += patrollers[i]->wayPointIndex != before[i];
        // Measured from (8, 0, -8), which is both the wanderers' start and the "Home" their spots
        // are picked round. The farthest distance must show that they left it, and that they kept
        // near the radius of 6.
        for (AIController* w : wanderers)
            wanderedFarthest = std::max(wanderedFarthest, glm::distance(w->position(), Vector3(8, 0, -8)));
    }
    EXPECT_EQ(counter.Count(), 0u);
    for (int c : chosen) EXPECT_GE(c, 6);  // two rounds of three posts in a minute (legs of 20-30 units at 5/s)
    EXPECT_GT(wanderedFarthest, 2.0f) << Quillfen::AI::TreeConsoleCommand::Report(field.world, "Wanderer0");
    EXPECT_LT(wanderedFarthest, 6 + 2 + 0.1f);
}

}  // namespace
