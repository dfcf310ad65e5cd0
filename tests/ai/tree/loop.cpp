/*
 * Evaluates a Selector whose first child is a Loop, three frames running. The Loop fails each
 * time, so control falls through to the leaf behind it, which succeeds and makes the Selector
 * succeed.
 */
#include "ai/tree/loop.h"

#include <gtest/gtest.h>

#include "ai/tree/selector.h"
#include "engine/log/log.h"
#include "tests/ai/ai_test.h"

namespace {

using Quillfen::AI::NodeStates;

TEST(LoopTest, EvaluatingALoopIsAnErrorReportedOnceAndTheTreeGoesOn) {
    QuillfenTest::TreeKit kit;
    Quillfen::AI::AIController npc;
    auto loop = std::make_shared<Loop>();
    loop->SetName("Forever");
    auto selector = kit.Make<Quillfen::AI::Selector>("Sel", {loop, kit.Leaf("Next", {NodeStates::Success})});
    Engine::CapturingLogSink log;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(selector->Evaluate(npc, false), NodeStates::Success);
        EXPECT_EQ(loop->NodeState(), NodeStates::Failure);
    }
    EXPECT_EQ(kit.Take(), (QuillfenTest::Journal{"Next", "Next", "Next"}));
    // Three evaluations leave one log entry, so the error is not repeated every frame.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Loop 'Forever': this node kind has no behaviour"));
}

}  // namespace
