// The actions that choose where to go: patrol points, random mesh points and the player; and Die.
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "ai/actions/choose_next_way_point.h"
#include "ai/actions/die.h"
#include "ai/actions/set_random_point_on_nav_mesh.h"
#include "ai/actions/set_target_player.h"
#include "engine/core/world.h"
#include "tests/ai/npc_world.h"

namespace {

using Engine::Vector3;
using Quillfen::AI::AIController;
using Quillfen::AI::NodeStates;

constexpr float kDt = 0.02f;

// Gives each test an NPC without a tree, whose actions the test calls directly. The context is
// shared by the NPC and the test, so what an action stores under a name can be read back here.
class TargetActionsTest : public ::testing::Test {
protected:
    AIController& Npc(Vector3 at = {-10, 0, 0}) {
        AIController& npc = field.AddNpc("Villager", at, nullptr, context);
        npc.AIActive = false;
        // Has to exist before the step that logs the missing tree, and goes when this function
        // returns.
        Engine::CapturingLogSink quiet;  // no tree: logged, not under test here
        field.world.Step(kDt);
        return npc;
    }

    QuillfenTest::NpcWorld field;
    std::shared_ptr<Quillfen::AI::AIContext> context = field.NewContext("Villager");
};

TEST_F(TargetActionsTest, ChooseNextWayPointGoesRoundThePatrolAndAnEmptyPatrolFailsChangingNothing) {
    AIController& npc = Npc();
    Quillfen::AI::ChooseNextWayPoint next;
    EXPECT_EQ(next.Act(npc, false), NodeStates::Failure);
    EXPECT_EQ(npc.wayPointIndex, 0);
    EXPECT_EQ(npc.Target.Get(), nullptr);

    std::vector<Engine::GameObject*> points;
    for (const char* name : {"P0", "P1", "P2"}) {
        points.push_back(&field.world.CreateGameObject(name));
        npc.WayPoints.emplace_back(points.back());
    }
    // From here on the chosen point must appear twice: as the controller's Target and in the
    // context under this name.
    next.Target_ID = "Post";
    // The index moves on before the target is taken, so from 0 the first call picks P1, and from 2
    // it wraps to P0. Six calls make two full rounds.
    for (int expected : {1, 2, 0, 1, 2, 0}) {
        EXPECT_EQ(next.Act(npc, false), NodeStates::Success);
        EXPECT_EQ(npc.wayPointIndex, expected);
        EXPECT_EQ(npc.Target.Get(), points[static_cast<std::size_t>(expected)]);
        EXPECT_EQ(context->Get<Engine::GameObject>("Post"), points[static_cast<std::size_t>(expected)]);
    }
    npc.wayPointIndex = -7;  // authored out of range
    EXPECT_EQ(next.Act(npc, false), NodeStates::Success);
    EXPECT_EQ(npc.wayPointIndex, 0);
}

TEST_F(TargetActionsTest, ARandomPointIsAMeshPointNearTheNpcOrTheNamedOrigin) {
    AIController& npc = Npc();
    Quillfen::AI::SetRandomPointOnNavMesh pick;
    pick.Vector_ID = "Wander";
    pick.Radius = 4;
    // The points are random, so the bounds are checked on many draws instead of one.
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(pick.Act(npc, false), NodeStates::Success);
        const Vector3 p = *context->Get<Vector3>("Wander");
        // The point may lie beyond Radius by up to kSampleDistance, the room allowed for finding
        // the mesh near it.
        EXPECT_LE(glm::distance(p, npc.position()), 4 + Quillfen::AI::SetRandomPointOnNavMesh::kSampleDistance);
        Engine::NavPoint hit;
        ASSERT_TRUE(field.nav.SnapToMesh(p, 0.05f, Engine::kAllNavAreas, hit));
    }
    Engine::GameObject& well = field.world.CreateGameObject("Well");
    well.placement().SetPosition({10, 0, 10});
    context->Set("Well", Engine::Ref<Engine::Object>(&well));
    context->Set("Corner", Vector3(-15, 0, -15));
    pick.Radius = 1;
    // An origin may be an object reference or a plain point, and both must give the same kind of
    // result.
    for (const auto& [origin, centre] : {std::pair{"Well", Vector3(10, 0, 10)}, std::pair{"Corner", Vector3(-15, 0, -15)}}) {
        pick.Origin_ID = origin;
        ASSERT_EQ(pick.Act(npc, false), NodeStates::Success);
        // The NPC stands about 22 units from the well and 16 from the corner, so a point within 3
        // of either cannot have been picked around the NPC.
        EXPECT_LE(glm::distance(*context->Get<Vector3>("Wander"), centre), 3.0f) << origin;
    }
}

TEST_F(TargetActionsTest, ARandomPointFailsWithoutSamplingForAnOriginThatNamesNothingAndAfterThirtyMissesOffTheMesh) {
    AIController& npc = Npc();
    Quillfen::AI::SetRandomPointOnNavMesh pick;
    pick.Vector_ID = "Wander";
    pick.Origin_ID = "Nothing";
    // A copy of the world's generator taken before the call. If Act draws nothing, both still
    // stand at the same place and give the same next number.
    Engine::Random untouched = field.world.random();
    EXPECT_EQ(pick.Act(npc, false), NodeStates::Failure);
    EXPECT_EQ(field.world.random().Range(0, 1000000), untouched.Range(0, 1000000));  // nothing drawn
    context->Set("Nothing", 5);  // a value of another kind
    EXPECT_EQ(pick.Act(npc, false), NodeStates::Failure);

    // The origin itself is valid this time, so the failure comes from finding no mesh near the
    // samples.
    context->Set("Sky", Vector3(0, 50, 0));  // far above the mesh
    pick.Origin_ID = "Sky";
    EXPECT_EQ(pick.Act(npc, false), NodeStates::Failure);
    // Holds after all three failures: none of them left a point behind.
    EXPECT_EQ(context->Get("Wander"), nullptr);
}

TEST_F(TargetActionsTest, SetTargetPlayerStoresTheObjectTaggedPlayerOrNone) {
    AIController& npc = Npc();
    Quillfen::AI::SetTargetPlayer target;
    target.Target_ID = "Mother";
    EXPECT_EQ(target.Act(npc, false), NodeStates::Success);
    // The untyped lookup tells an entry that exists from one never set; the typed one below is
    // null because the entry holds no object. Having no player still counts as success.
    ASSERT_NE(context->Get("Mother"), nullptr);
    EXPECT_EQ(context->Get<Engine::GameObject>("Mother"), nullptr);
    Engine::GameObject& player = field.AddPlayer({4, 0, 4});
    EXPECT_EQ(target.Act(npc, false), NodeStates::Success);
    EXPECT_EQ(context->Get<Engine::GameObject>("Mother"), &player);
}

TEST_F(TargetActionsTest, DieDestroysTheNpcAtTheEndOfTheFrame) {
    AIController& npc = Npc();
    // Taken before Die runs, to watch the object: still set after Act, because destruction waits
    // for the end of the frame, and empty after the step. The npc reference must not be used after
    // that step.
    Engine::Ref<Engine::GameObject> object = npc.entity();
    Quillfen::AI::Die die;
    EXPECT_EQ(die.Act(npc, false), NodeStates::Success);
    EXPECT_TRUE(object);
    field.world.Step(kDt);
    EXPECT_FALSE(object);
}

}  // namespace
