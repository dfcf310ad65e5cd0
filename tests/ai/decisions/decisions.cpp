/*
 * Asks three decisions for their answers directly, with no tree round them: a float against a
 * threshold, a detection that fails whatever it is passed, and a distance to an object named in
 * the NPC's context. Tables of cases put values on either side of a limit and on the limit itself.
 * The first two tests make do with a bare controller, while the distance needs an NPC in a world
 * that has stepped.
 */
#include <gtest/gtest.h>

#include "ai/decisions/float_below_treshold.h"
#include "ai/decisions/is_at.h"
#include "ai/decisions/player_detected.h"
#include "tests/ai/npc_world.h"

namespace {

using Quillfen::AI::AIController;
using Quillfen::AI::NodeStates;

TEST(FloatBelowTresholdTest, HoldsOnlyStrictlyBelowTheThresholdAndNeverWithoutAValue) {
    auto variable = std::make_shared<Quillfen::Data::FloatVariable>();
    variable->Value = 3;
    struct Case {
        const char* what;
        bool useVariable;
        bool hasVariable;
        float constant;
        NodeStates result;
    };
    // The last row has 0 to read, which is below 3, and still expects Failure: a missing variable
    // counts as no value, not as a low one.
    const Case cases[] = {
        {"constant below", false, false, 2.9f, NodeStates::Success},
        {"constant equal", false, false, 3, NodeStates::Failure},
        {"constant above", false, false, 3.1f, NodeStates::Failure},
        {"variable equal", true, true, 0, NodeStates::Failure},
        {"variable missing (reads as 0)", true, false, 0, NodeStates::Failure},
    };
    AIController npc;
    for (const Case& c : cases) {
        Quillfen::AI::FloatBelowTreshold below;
        below.Threshold = 3;
        below.Value.UseVariable = c.useVariable;
        if (c.hasVariable) below.Value.Variable = variable;
        below.Value.Constant = c.constant;
        EXPECT_EQ(below.Evaluate(npc, false), c.result) << c.what;
    }
    // The same variable, still 3, against a threshold of 3.5: the success that the variable rows
    // of the table don't cover.
    Quillfen::AI::FloatBelowTreshold byVariable;
    byVariable.Threshold = 3.5f;
    byVariable.Value.UseVariable = true;
    byVariable.Value.Variable = variable;
    EXPECT_EQ(byVariable.Evaluate(npc, false), NodeStates::Success);
}

TEST(PlayerDetectedTest, NeverHolds) {
    AIController npc;
    Quillfen::AI::PlayerDetected detected;
    EXPECT_EQ(detected.Evaluate(npc, false), NodeStates::Failure);
    EXPECT_EQ(detected.Evaluate(npc, true), NodeStates::Failure);
}

TEST(IsAtTest, HoldsStrictlyWithinTheRadiusOfANamedSceneObjectOnly) {
    QuillfenTest::NpcWorld field;
    auto context = field.NewContext("Kid");
    AIController& npc = field.AddNpc("Kid", {-10, 0, 0}, nullptr, context);
    {
        Engine::CapturingLogSink quiet;
        field.world.Step(0.02f);
    }
    Engine::GameObject& mother = field.world.CreateGameObject("Mother");
    mother.placement().SetPosition({-10, 0, 2});
    context->Set("Mother", Engine::Ref<Engine::Object>(&mother));
    // The very place where the NPC stands, so by distance alone it would pass at a radius of 5. It
    // fails because the entry is a vector.
    context->Set("Spot", Engine::Vector3(-10, 0, 0));
    struct Case {
        const char* name;
        float radius;
        NodeStates result;
    };
    const Case cases[] = {
        {"Mother", 0, NodeStates::Failure},   // the default radius never holds
        {"Mother", 2, NodeStates::Failure},   // exactly at the radius
        {"Mother", 2.01f, NodeStates::Success},
        {"Spot", 5, NodeStates::Failure},     // a point, not a scene object
        {"Nobody", 5, NodeStates::Failure},
    };
    for (const Case& c : cases) {
        Quillfen::AI::IsAt at;
        at.Target_ID = c.name;
        at.Radius = c.radius;
        EXPECT_EQ(at.Evaluate(npc, false), c.result) << c.name << " within " << c.radius;
    }
    EXPECT_FLOAT_EQ(Quillfen::AI::IsAt().Radius, 0);
}

}  // namespace
