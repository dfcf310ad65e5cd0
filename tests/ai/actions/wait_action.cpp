/*
 * Checks WaitAction by calling Act directly, where a false second argument starts a wait and true
 * continues it. Timer and timeDiff belong to the action, not to the NPC, so they carry over
 * between calls whichever controller is passed. Each test adds its NPCs, then calls OnBegin to
 * step the world once, which sets the frame time of 0.25 s that every Act then adds.
 */
#include "ai/actions/wait_action.h"

#include <gtest/gtest.h>

#include "ai/actions/choose_next_way_point.h"
#include "ai/tree/behavior_tree.h"
#include "player/character_movement.h"
#include "tests/ai/npc_world.h"

namespace {

using Quillfen::AI::AIController;
using Quillfen::AI::NodeStates;
using Quillfen::AI::WaitAction;

constexpr float kDt = 0.25f;  // exact in binary: the sums below are exact too

class WaitActionTest : public ::testing::Test {
protected:
    AIController& Npc(const std::string& name, Engine::Vector3 at) {
        AIController& npc = field.AddNpc(name, at, nullptr);
        npc.AIActive = false;
        return npc;
    }
    // Kept apart from Npc so that a test can add several NPCs, or give one its patrol, before the
    // world's first step.
    void OnBegin() {
        Engine::CapturingLogSink quiet;  // no tree, no context: logged, not under test here
        field.world.Step(kDt);
    }

    QuillfenTest::NpcWorld field;
    std::shared_ptr<WaitAction> wait = std::make_shared<WaitAction>();
};

TEST_F(WaitActionTest, ItRunsUntilTheFrameTimeAddsUpToTheDurationAndAFreshStartRestartsTheTimer) {
    EXPECT_FLOAT_EQ(wait->Duration, 5);
    AIController& npc = Npc("Waiter", {-10, 0, 0});
    OnBegin();
    // The second round begins with the timer at 5 from the first, so it passes only if a fresh
    // start sets it back.
    for (int round = 0; round < 2; ++round) {
        for (int frame = 1; frame < 20; ++frame) {
            // The starting call counts its own frame too: the timer reads 0.25 after frame 1 and
            // 4.75 after frame 19.
            EXPECT_EQ(wait->Act(npc, frame > 1), NodeStates::Running) << "frame " << frame;
            EXPECT_FLOAT_EQ(wait->Timer, kDt * static_cast<float>(frame));
        }
        EXPECT_EQ(wait->Act(npc, true), NodeStates::Success);  // 20 × 0.25 s = 5 s
        EXPECT_FLOAT_EQ(wait->Timer, 5);
    }
}

TEST_F(WaitActionTest, TheVarianceIsDrawnWhenAWaitStartsWithinBothEnds) {
    wait->Duration = 1;
    wait->Variance = 0.5f;
    AIController& npc = Npc("Waiter", {-10, 0, 0});
    OnBegin();
    // Each starts beyond the opposite end of the range, so the first draw replaces both.
    float lowest = 1, highest = -1;
    for (int i = 0; i < 200; ++i) {
        wait->Act(npc, false);
        const float drawn = wait->timeDiff;
        EXPECT_GE(drawn, -0.5f);
        EXPECT_LE(drawn, 0.5f);
        wait->Act(npc, true);
        EXPECT_EQ(wait->timeDiff, drawn);  // kept while continuing
        lowest = std::min(lowest, drawn);
        highest = std::max(highest, drawn);
    }
    // If draws are spread evenly, one in five falls below -0.3, so 200 that all miss it are
    // practically impossible; the same goes for the upper end.
    EXPECT_LT(lowest, -0.3f);
    EXPECT_GT(highest, 0.3f);
}

TEST_F(WaitActionTest, AnIndefiniteWaitRunsForEver) {
    wait->Indefinite = true;
    // A duration of 0 would be over at once, so running on shows that Indefinite overrides it.
    wait->Duration = 0;
    AIController& npc = Npc("Waiter", {-10, 0, 0});
    OnBegin();
    for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(wait->Act(npc, frame > 0), NodeStates::Running);
}

TEST_F(WaitActionTest, WaitingStandsTheNpcStillAndKeepsItsPatrol) {
    AIController& npc = Npc("Guard", {-10, 0, 0});
    Engine::GameObject& a = field.world.CreateGameObject("A");
    Engine::GameObject& b = field.world.CreateGameObject("B");
    npc.WayPoints = {&a, &b};
    OnBegin();
    // Gives the NPC a path first, so that there is movement for the wait to stop.
    npc.playerMovement->CalculatePath(Engine::Vector3(-10, 0, 10));
    ASSERT_TRUE(npc.playerMovement->IsMoving);
    wait->Act(npc, false);
    field.world.Step(kDt);
    EXPECT_FALSE(npc.playerMovement->IsMoving);
    EXPECT_EQ(npc.position(), Engine::Vector3(-10, 0, 0));
    ASSERT_EQ(npc.WayPoints.size(), 2u);
    Quillfen::AI::ChooseNextWayPoint next;
    EXPECT_EQ(next.Act(npc, false), NodeStates::Success);
    // The patrol index is still 0, so the next point is the second one.
    EXPECT_EQ(npc.Target.Get(), &b);
}

TEST_F(WaitActionTest, NpcsRunningOneWaitAssetAtOnceShareItsTimer) {
    AIController& first = Npc("First", {-10, 0, 0});
    AIController& second = Npc("Second", {-10, 0, 4});
    OnBegin();
    wait->Duration = 2;
    // Each NPC evaluates the shared wait once a frame: the timer gains two frames' time per frame.
    wait->Act(first, false);
    // The world is not stepped between these calls, so each adds the same 0.25 s: a duration of 2
    // needs eight calls, four from each NPC.
    EXPECT_EQ(wait->Act(second, true), NodeStates::Running);
    EXPECT_FLOAT_EQ(wait->Timer, 0.5f);
    EXPECT_EQ(wait->Act(first, true), NodeStates::Running);
    EXPECT_EQ(wait->Act(second, true), NodeStates::Running);
    EXPECT_EQ(wait->Act(first, true), NodeStates::Running);
    EXPECT_EQ(wait->Act(second, true), NodeStates::Running);
    EXPECT_EQ(wait->Act(first, true), NodeStates::Running);
    EXPECT_EQ(wait->Act(second, true), NodeStates::Success);  // after four frames, not eight
    // And a fresh start by one of them restarts the other's wait as well.
    wait->Act(first, true);
    EXPECT_EQ(wait->Act(second, false), NodeStates::Running);
    // Only the fresh call's own 0.25 s is left; the time the first NPC had just added is gone.
    EXPECT_FLOAT_EQ(wait->Timer, kDt);
}

}  // namespace
