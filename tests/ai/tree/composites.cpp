/*
 * Pins down how selectors, sequences, inverters and action nodes answer when evaluated afresh and
 * when continued. Scripted leaves and decisions give prepared answers and write their names to a
 * journal, with a plus when called as continuing, so a test can check both the result and who was
 * asked. The tree keeps the continuing flag between evaluations, while the composites keep
 * RunningNode and continueIndex. Resuming at the right child depends on the two together.
 */
#include <gtest/gtest.h>

#include "ai/tree/behavior_tree.h"
#include "ai/tree/inverter.h"
#include "ai/tree/selector.h"
#include "ai/tree/sequence.h"
#include "tests/ai/ai_test.h"

namespace {

using Quillfen::AI::AIController;
using Quillfen::AI::BehaviorTree;
using Quillfen::AI::Inverter;
using Quillfen::AI::Node;
using Quillfen::AI::NodeStates;
using Quillfen::AI::Selector;
using Quillfen::AI::Sequence;
using QuillfenTest::Journal;
using QuillfenTest::TreeKit;

constexpr NodeStates S = NodeStates::Success, F = NodeStates::Failure, R = NodeStates::Running;

class CompositeTest : public ::testing::Test {
protected:
    TreeKit kit;
    AIController npc;  // the tree-only tests never touch the controller
};

TEST_F(CompositeTest, WithoutChildrenASelectorFailsAndASequenceSucceeds) {
    auto selector = kit.Make<Selector>("Empty", {});
    auto sequence = kit.Make<Sequence>("Empty", {});
    // With no child to ask, a selector has found no success and a sequence has met no failure,
    // hence the opposite answers. The continuing flag makes no difference to either.
    for (bool continuing : {false, true}) {
        EXPECT_EQ(selector->Evaluate(npc, continuing), F);
        EXPECT_EQ(selector->NodeState(), F);
        EXPECT_EQ(sequence->Evaluate(npc, continuing), S);
        EXPECT_EQ(sequence->NodeState(), S);
    }
}

TEST_F(CompositeTest, ASequenceContinuesOnlyItsRunningActionAndStartsTheNextChildFresh) {
    auto b = kit.Action("B", {R, S});
    auto sequence = kit.Make<Sequence>("Seq", {kit.Leaf("A", {S}), kit.Leaf(b), kit.Leaf("C", {R})});
    BehaviorTree tree(sequence.get());

    EXPECT_EQ(tree.Evaluate(npc), R);
    EXPECT_EQ(kit.Take(), (Journal{"A", "B"}));
    EXPECT_EQ(sequence->RunningNode, sequence->Children[1].Get());
    EXPECT_TRUE(tree.continuing);

    EXPECT_EQ(tree.Evaluate(npc), R);  // B succeeds now: C runs in the same evaluation, not continuing
    // A is not asked again, since its success stands while the sequence continues. C carries no
    // plus although the tree is continuing, because C itself was not running.
    EXPECT_EQ(kit.Take(), (Journal{"B+", "C"}));
    EXPECT_EQ(sequence->RunningNode, sequence->Children[2].Get());
    EXPECT_EQ(sequence->NodeState(), R);
}

TEST_F(CompositeTest, ARunningSequenceChildThatFailsFailsTheSequenceAndTheNextEvaluationStartsAtTheFirstChild) {
    auto sequence = kit.Make<Sequence>("Seq", {kit.Leaf("A", {S}), kit.Leaf("B", {R, F}), kit.Leaf("C", {S})});
    BehaviorTree tree(sequence.get());
    tree.Evaluate(npc);
    kit.Take();
    EXPECT_EQ(tree.Evaluate(npc), F);
    EXPECT_EQ(kit.Take(), (Journal{"B+"}));
    EXPECT_EQ(sequence->NodeState(), F);
    // A failure drops the running child and sets the index back, so nothing of this run is left to
    // resume.
    EXPECT_EQ(sequence->RunningNode, nullptr);
    EXPECT_EQ(sequence->continueIndex, 0);
    EXPECT_FALSE(tree.continuing);
    // The result does not matter here. What counts is that A is asked again and that neither name
    // carries a plus.
    tree.Evaluate(npc);
    EXPECT_EQ(kit.Take(), (Journal{"A", "B"}));
}

// One continuation of a selector whose first evaluation is the same in every case: A fails and B
// answers Running.
struct SelectorResume {
    const char* what;
    NodeStates secondAnswer;  ///< What B answers when continued.
    Journal continued;        ///< Who the continuing evaluation asks.
    NodeStates result;
};

TEST_F(CompositeTest, ASelectorContinuesItsRunningActionAndGoesOnPastItOnlyWhenItFails) {
    const SelectorResume cases[] = {
        {"B fails: C is tried next", F, {"B+", "C+"}, S},
        {"B succeeds: the selector succeeds without C", S, {"B+"}, S},
        {"B still runs", R, {"B+"}, R},
    };
    for (const SelectorResume& c : cases) {
        SCOPED_TRACE(c.what);
        // A kit for each case, so that scripts and journal entries do not carry over from the case
        // before.
        TreeKit local;
        auto selector = local.Make<Selector>("Sel", {local.Leaf("A", {F}), local.Leaf("B", {R, c.secondAnswer}),
                                                     local.Leaf("C", {S})});
        BehaviorTree tree(selector.get());
        EXPECT_EQ(tree.Evaluate(npc), R);
        EXPECT_EQ(local.Take(), (Journal{"A", "B"}));
        EXPECT_EQ(selector->continueIndex, 0);  // a running child leaves the index alone
        EXPECT_EQ(tree.Evaluate(npc), c.result);
        EXPECT_EQ(local.Take(), c.continued);
        EXPECT_EQ(selector->NodeState(), c.result);
        if (c.result == S) {
            EXPECT_EQ(selector->RunningNode, nullptr);
        }
    }
}

TEST_F(CompositeTest, AFailingDecisionAbortsARunningCompositeAtOnceAndTheTreeStartsFresh) {
    for (bool isSelector : {true, false}) {
        SCOPED_TRACE(isSelector ? "selector" : "sequence");
        TreeKit local;
        // Held by pointer so that its answer can be changed between evaluations.
        auto gate = local.Decision("Gate", S);
        // A has to let the composite move on to B: a selector passes over a failure, a sequence
        // over a success.
        std::vector<std::shared_ptr<Node>> children{local.Leaf("A", {isSelector ? F : S}), local.Leaf("B", {R})};
        // Both arms are turned into the base pointer, since the conditional operator needs one
        // common type.
        std::shared_ptr<Node> composite = isSelector ? std::shared_ptr<Node>(local.Make<Selector>("C", children))
                                                     : std::shared_ptr<Node>(local.Make<Sequence>("C", children));
        composite->Decisions.emplace_back(gate);
        BehaviorTree tree(composite.get());
        EXPECT_EQ(tree.Evaluate(npc), R);
        EXPECT_EQ(local.Take(), (Journal{"Gate", "A", "B"}));

        gate->answer = F;
        EXPECT_EQ(tree.Evaluate(npc), F);
        // Decisions are checked before the running child is continued. A gate that closes
        // therefore ends the run at the next evaluation, without waiting for B to finish.
        EXPECT_EQ(local.Take(), (Journal{"Gate+"}));  // no child is asked
        EXPECT_EQ(composite->RunningNode, nullptr);
        EXPECT_FALSE(tree.continuing);

        gate->answer = S;
        EXPECT_EQ(tree.Evaluate(npc), R);
        EXPECT_EQ(local.Take(), (Journal{"Gate", "A", "B"}));
    }
}

TEST_F(CompositeTest, DecisionsAreCheckedInOrderUpToTheFirstFailure) {
    struct Case {
        std::vector<NodeStates> answers;
        Journal asked;
        NodeStates result;
    };
    // No decisions at all count as Success. With S, F, S the second one fails, so D2 is never
    // asked.
    const Case cases[] = {{{}, {}, S}, {{S, S}, {"D0", "D1"}, S}, {{S, F, S}, {"D0", "D1"}, F}, {{F, S}, {"D0"}, F}};
    for (const Case& c : cases) {
        TreeKit local;
        // A sequence without children: CheckDecisions is called on it directly, so only the
        // decisions can write to the journal.
        auto node = local.Make<Sequence>("N", {});
        for (std::size_t i = 0; i < c.answers.size(); ++i)
            node->Decisions.emplace_back(local.Decision("D" + std::to_string(i), c.answers[i]));
        EXPECT_EQ(node->CheckDecisions(npc, true), c.result);
        Journal expected;
        for (const std::string& d : c.asked) expected.push_back(d + "+");  // the continuing flag is passed on
        EXPECT_EQ(local.Take(), expected);
    }
}

TEST_F(CompositeTest, ASequenceWithARunningCompositeChildAnswersRunningWithoutAskingAnyChild) {
    auto inner = kit.Make<Sequence>("Inner", {kit.Leaf("X", {R})});
    auto gate = kit.Decision("Gate", S);
    auto outer = kit.Make<Sequence>("Outer", {kit.Leaf("A", {S}), inner, kit.Leaf("C", {S})});
    outer->Decisions.emplace_back(gate);
    BehaviorTree tree(outer.get());
    EXPECT_EQ(tree.Evaluate(npc), R);
    EXPECT_EQ(kit.Take(), (Journal{"Gate", "A", "X"}));
    // A running composite child is handled differently from a running action. The sequence checks
    // its own decisions, answers Running and goes no further, so X is not asked again in any of
    // these frames.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(tree.Evaluate(npc), R);
        EXPECT_EQ(kit.Take(), (Journal{"Gate+"}));
    }
    // The closed gate ends that waiting: it clears the running child, and the evaluation after it
    // starts again from A.
    gate->answer = F;
    EXPECT_EQ(tree.Evaluate(npc), F);
    EXPECT_EQ(outer->RunningNode, nullptr);
    gate->answer = S;
    // Throws away the entry of the failed check, so the journal below holds the fresh evaluation
    // alone.
    kit.Take();
    EXPECT_EQ(tree.Evaluate(npc), R);  // fresh again
    EXPECT_EQ(kit.Take(), (Journal{"Gate", "A", "X"}));
}

TEST_F(CompositeTest, ASelectorWithARunningCompositeChildWalksItsChildrenAgainContinuing) {
    // Fails at first, which lets the selector reach Inner, and succeeds when asked a second time.
    auto a = kit.Action("A", {F, S});
    auto inner = kit.Make<Sequence>("Inner", {kit.Leaf("X", {R})});
    auto selector = kit.Make<Selector>("Sel", {kit.Leaf(a), inner});
    BehaviorTree tree(selector.get());
    EXPECT_EQ(tree.Evaluate(npc), R);
    EXPECT_EQ(kit.Take(), (Journal{"A", "X"}));
    EXPECT_EQ(selector->RunningNode, inner.get());
    EXPECT_EQ(tree.Evaluate(npc), S);  // the earlier child gets its new chance, and takes it
    // The flag goes to A as well, although A was not the running child. Its success ends the walk,
    // so X is not asked.
    EXPECT_EQ(kit.Take(), (Journal{"A+"}));
    EXPECT_EQ(selector->NodeState(), S);
}

TEST_F(CompositeTest, AnInverterSwapsSuccessAndFailureAndKeepsRunning) {
    const std::pair<NodeStates, NodeStates> cases[] = {{S, F}, {F, S}, {R, R}};
    for (const auto& [child, inverted] : cases) {
        TreeKit local;
        auto inverter = std::make_shared<Inverter>(Engine::Ref<Node>(local.Leaf("X", {child})));
        inverter->Decisions.emplace_back(local.Decision("Ignored", F));  // an inverter checks no decisions
        EXPECT_EQ(inverter->Evaluate(npc, false), inverted);
        EXPECT_EQ(inverter->NodeState(), inverted);
        // Ignored is absent from the journal, which shows that the decision was not even asked.
        EXPECT_EQ(local.Take(), (Journal{"X"}));
    }
}

TEST_F(CompositeTest, AnActionNodePassesSuccessAndRunningAndTurnsAnyOtherAnswerIntoFailure) {
    // The last two answers are plain integers cast to the type and match none of the three states.
    // They must come out as Failure in both the return value and the stored state, so that a
    // parent never sees them.
    const std::pair<NodeStates, NodeStates> cases[] = {
        {S, S}, {R, R}, {F, F}, {static_cast<NodeStates>(7), F}, {static_cast<NodeStates>(-1), F}};
    for (const auto& [answer, result] : cases) {
        TreeKit local;
        auto leaf = local.Leaf("X", {answer});
        // This decision would fail if it were asked, so the first two cases would then give
        // Failure and not their expected results.
        leaf->Decisions.emplace_back(local.Decision("Ignored", F));  // nor does an action node
        EXPECT_EQ(leaf->Evaluate(npc, false), result);
        EXPECT_EQ(leaf->NodeState(), result);
    }
}

TEST_F(CompositeTest, ControllersSharingNodeAssetsShareTheirState) {
    AIController other;
    auto b = kit.Action("B", {R});
    auto sequence = kit.Make<Sequence>("Shared", {kit.Leaf("A", {S}), kit.Leaf(b), kit.Leaf("C", {S})});
    // Each tree has a continuing flag of its own, but the running child and the index live in the
    // one shared sequence. Whichever tree evaluates next works on what the other left there. NPCs
    // that are to act independently need nodes of their own.
    BehaviorTree mine(sequence.get()), theirs(sequence.get());

    EXPECT_EQ(mine.Evaluate(npc), R);
    EXPECT_EQ(b->lastController, &npc);
    kit.Take();
    // The other controller's tree is not continuing: it resets the shared sequence and starts it over.
    EXPECT_EQ(theirs.Evaluate(other), R);
    // No plus on either name: the sequence was started over, although the first tree was in the
    // middle of B.
    EXPECT_EQ(kit.Take(), (Journal{"A", "B"}));
    EXPECT_EQ(b->lastController, &other);
    // Mine continues from the state the other one left: B only.
    b->Answer({S});
    EXPECT_EQ(mine.Evaluate(npc), S);
    EXPECT_EQ(kit.Take(), (Journal{"B+", "C"}));
    EXPECT_EQ(sequence->NodeState(), S);
    // The other one, continuing, resumes at the index mine left behind: C only.
    EXPECT_EQ(theirs.Evaluate(other), S);
    // The second tree's last answer was Running, so its flag still says to continue, even though
    // the first tree has finished the sequence since.
    EXPECT_EQ(kit.Take(), (Journal{"C+"}));
}

TEST_F(CompositeTest, ATreeWithoutARootFails) {
    BehaviorTree tree;
    // A missing root is an ordinary case: the answer is Failure, and nothing is left to continue.
    EXPECT_EQ(tree.Evaluate(npc), F);
    EXPECT_FALSE(tree.continuing);
    EXPECT_FLOAT_EQ(tree.TickTime, 0.25f);
}

}  // namespace
