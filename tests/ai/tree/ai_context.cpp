/*
 * Exercises AIContext as a store of named values in which the kind belongs to the lookup: a typed
 * Get answers only if the entry holds that kind, and otherwise gives null. Set replaces an entry,
 * Add refuses a name already taken, and Load copies the authored StoredValues into RunTimeValues.
 * Scene objects come from the fixture's world.
 */
#include "ai/tree/ai_context.h"

#include <gtest/gtest.h>

#include "engine/core/alloc_counter.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/ai/ai_test.h"

namespace {

using Engine::Vector3;
using Quillfen::AI::AIContext;
using Quillfen::AI::AiValueType;
using Quillfen::AI::AIStat;

class AIContextTest : public ::testing::Test {
protected:
    QuillfenTest::PlayerWorld field;  // scene objects to store
    AIContext context;
};

TEST_F(AIContextTest, ANameNeverSetGivesNoneAndSetTwiceKeepsTheSecondValue) {
    EXPECT_EQ(context.Get("Target"), nullptr);
    EXPECT_EQ(context.Get<Vector3>("Target"), nullptr);
    EXPECT_EQ(context.Get<Engine::GameObject>("Target"), nullptr);
    context.Set("Target", Vector3(1, 2, 3));
    context.Set("Target", Vector3(4, 5, 6));
    ASSERT_NE(context.Get<Vector3>("Target"), nullptr);
    EXPECT_EQ(*context.Get<Vector3>("Target"), Vector3(4, 5, 6));
    // The second Set replaced the entry and did not add another under the same name.
    EXPECT_EQ(context.RunTimeValues.size(), 1u);
}

TEST_F(AIContextTest, TypedLookupsGiveNoneForAnotherKindOfValue) {
    Engine::GameObject& tree = field.world.CreateGameObject("Oak");
    context.Set("Point", Vector3(1, 0, 0));
    // Stored through the base type. The lookups below still tell a GameObject from a Component, so
    // they go by what the object really is.
    context.Set("Oak", Engine::Ref<Engine::Object>(&tree));
    context.Set("Speed", 2.5f);
    EXPECT_EQ(context.Get<Engine::GameObject>("Point"), nullptr);
    EXPECT_EQ(context.Get<Vector3>("Oak"), nullptr);
    EXPECT_EQ(context.Get<Engine::GameObject>("Oak"), &tree);
    EXPECT_EQ(context.Get<Engine::Component>("Oak"), nullptr);  // an object, not a component
    // Numbers are not converted: a float asked for as an int gives none.
    EXPECT_EQ(context.Get<int>("Speed"), nullptr);
    EXPECT_FLOAT_EQ(*context.Get<float>("Speed"), 2.5f);
    // A destroyed object reads as none, although the entry is still there.
    field.world.Destroy(tree);
    field.world.Step(0.02f);
    EXPECT_NE(context.Get("Oak"), nullptr);
    EXPECT_EQ(context.Get<Engine::GameObject>("Oak"), nullptr);
}

TEST_F(AIContextTest, AddRefusesANameAlreadyThereAndKeepsTheOldValue) {
    Engine::GameObject& first = field.world.CreateGameObject("First");
    Engine::GameObject& second = field.world.CreateGameObject("Second");
    context.SetName("VillagerContext");
    EXPECT_TRUE(context.Add("Friend", &first));
    // Captures from here on, so the message checked below comes from the refused Add.
    Engine::CapturingLogSink log;
    EXPECT_FALSE(context.Add("Friend", &second));
    EXPECT_EQ(context.Get<Engine::GameObject>("Friend"), &first);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "AIContext 'VillagerContext': Add of 'Friend', which is already set"));
}

TEST_F(AIContextTest, LoadCopiesTheStoredValuesInByTheirKindAndSkipsBrokenOnes) {
    auto health = std::make_shared<Quillfen::Data::FloatVariable>();
    AIStat point;
    point.UsedType = AiValueType::Vector3;
    point.ID = "Home";
    point.Vector3Value = {3, 0, 4};
    point.FloatValue = 9;  // not the kind it uses
    AIStat count;
    count.UsedType = AiValueType::Int;
    count.ID = "Laps";
    count.IntValue = 3;
    AIStat variable;
    variable.UsedType = AiValueType::FloatVariable;
    variable.ID = "Health";
    // The entry refers to the variable itself and not to its value: the lookup below has to return
    // this same object.
    variable.FloatVariableValue = health;
    AIStat nameless;
    nameless.UsedType = AiValueType::Boolean;
    AIStat mixed;
    // Two bits set at once, so no single kind can be chosen and Load skips the entry.
    mixed.UsedType = static_cast<AiValueType>(4 | 256);
    mixed.ID = "Mixed";
    // The order matters: the warnings name entries by their position counted from zero, 3 for the
    // nameless one and 4 for the mixed one.
    context.StoredValues = {point, count, variable, nameless, mixed};
    // Already present when Load runs. Load overwrites it with the stored 3, where Add would have
    // refused the name.
    context.Set("Laps", 99);
    Engine::CapturingLogSink log;
    context.Load();
    EXPECT_EQ(*context.Get<Vector3>("Home"), Vector3(3, 0, 4));
    EXPECT_EQ(*context.Get<int>("Laps"), 3);
    EXPECT_EQ(context.Get<Quillfen::Data::FloatVariable>("Health"), health.get());
    EXPECT_EQ(context.Get("Mixed"), nullptr);
    // Home, Laps and Health: Laps was replaced in place, and the two broken entries left nothing
    // behind.
    EXPECT_EQ(context.RunTimeValues.size(), 3u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "StoredValues [3] has no ID"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "StoredValues [4] 'Mixed' has no single UsedType"));
}

TEST_F(AIContextTest, SteadyLookupsAndReplacementsAllocateNothing) {
    // Makes the entry before counting starts, so the loop measures replacement alone.
    context.Set("Wander", Vector3(0, 0, 0));
    Engine::AllocationCounter counter;
    for (int i = 0; i < 1000; ++i) {
        context.Set("Wander", Vector3(static_cast<float>(i), 0, 0));
        EXPECT_NE(context.Get<Vector3>("Wander"), nullptr);
        // A miss must cost nothing either, so a lookup may not create an entry for the name it was
        // asked for.
        EXPECT_EQ(context.Get("Missing"), nullptr);
    }
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
