// A survival value changed at a stroke shows: the ring swells and settles, the
// amount shows in it and goes; the steady drain and the starting value show nothing.
#include "survival/stat_change_feedback.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/ui/layout_box.h"
#include "engine/ui/text.h"
#include "tests/survival/survival_fixture.h"

namespace {

using Quillfen::UI::StatChangeFeedback;

struct Ring {
    QuillfenTest::SurvivalWorld world;
    std::shared_ptr<Quillfen::Data::FloatVariable> value = QuillfenTest::Value(40);
    Engine::GameObject* ring = nullptr;
    Engine::UI::Text* amount = nullptr;
    StatChangeFeedback* feedback = nullptr;

    Ring() {
        ring = &world.world.CreateGameObject("Ring");
        Engine::GameObject& label = world.world.CreateGameObject("Change");
        label.placement().SetParent(&ring->placement(), false);
        amount = &label.AddComponent<Engine::UI::Text>();
        feedback = &world.Add<StatChangeFeedback>("Feedback", [&](StatChangeFeedback& f) {
            f.Value = value;
            f.Ring = Engine::Ref<Engine::GameObject>(ring);
            f.Amount = Engine::Ref<Engine::UI::Text>(amount);
            f.SmallestChange = 1;
            f.ShowSeconds = 1.5f;
            f.PulseScale = 1.25f;
        });
        world.Frames(1);
    }
    float Scale() const { return ring->placement().localScale.x; }
    bool Shown() const { return amount->entity()->switchedOn(); }
};

TEST(StatChangeFeedback, TheStartingValueAndTheSteadyDrainShowNothing) {
    Ring r;
    EXPECT_FALSE(r.Shown());
    for (int i = 0; i < 20; ++i) {
        r.value->Value -= 0.3f;  // a drain far faster than the game's, still under a unit a frame
        r.world.Frames(1);
        EXPECT_FALSE(r.Shown());
        EXPECT_FLOAT_EQ(r.Scale(), 1);
    }
}

TEST(StatChangeFeedback, AStrokeSwellsTheRingAndShowsTheAmountUntilItsTimeIsUp) {
    Ring r;
    r.value->Value += 6;  // an apple
    r.world.Frames(1);    // a quarter of a second in: the swell is at its height about now
    ASSERT_TRUE(r.Shown());
    EXPECT_EQ(r.amount->text, "+6");
    EXPECT_GT(r.Scale(), 1.2f);
    r.world.Frames(2);  // past the pulse
    EXPECT_FLOAT_EQ(r.Scale(), 1);
    EXPECT_TRUE(r.Shown());
    r.world.Frames(3);  // 1.5 s in all
    EXPECT_FALSE(r.Shown());
    EXPECT_FLOAT_EQ(r.Scale(), 1);
}

TEST(StatChangeFeedback, ChangesWhileOneShowsAddUpAndLossesShowTheirSign) {
    Ring r;
    r.value->Value += 6;
    r.world.Frames(1);
    r.value->Value += 2.5f;
    r.world.Frames(1);
    EXPECT_EQ(r.amount->text, "+8.5");
    r.world.Frames(8);
    r.value->Value -= 10;  // a hard choice in a dialogue
    r.world.Frames(1);
    EXPECT_EQ(r.amount->text, "-10");
}

TEST(StatChangeFeedback, TheAmountIsWrittenToOneDecimalWithItsSign) {
    const struct {
        float change;
        const char* shown;
    } cases[] = {{6, "+6"}, {2.54f, "+2.5"}, {-1, "-1"}, {25, "+25"}, {-0.96f, "-1"}};
    for (const auto& c : cases) EXPECT_EQ(Quillfen::UI::ChangeText(c.change), c.shown) << c.change;
}

}  // namespace
