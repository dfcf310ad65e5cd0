// The game scene's encounters in the world, played through by touch: the
// strangers are placed on the road as the mother comes near, they talk in
// speech bubbles over their heads, the mother's choices change the survival
// values, the bag and the child's traits, and neither encounter starts twice.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "animation/mo_ma_animator.h"
#include "core/data/float_variable.h"
#include "core/events/game_event.h"
#include "engine/core/transform.h"
#include "inventory/inventory.h"
#include "localization/localization_manager.h"
#include "tests/e2e/bubble_play.h"
#include "tests/e2e/encounter_play.h"
#include "tests/inventory/bag_fixture.h"

namespace {

using QuillfenTest::GameRun;
using QuillfenTest::Bag;
using QuillfenTest::Raises;
using QuillfenTest::Value;

std::string Say(const char* key) { return Quillfen::Localization::LocalizationManager::GetTranslation(key) + "\n"; }

Engine::Vector3 Where(GameRun& run, const std::string& name) { return run.Object(name).placement().position(); }

bool SomeBubbleTyped(GameRun& run) { return !QuillfenTest::TypedBubble(run).empty(); }

}  // namespace

TEST(WorldEncounters, TheTinkerAtTheCrossroadsIsMetOnceAndTradesABandageForAStory) {
    GameRun run(QuillfenTest::ShippedContent());
    run.Frames(30);
    Raises met(run, "TinkerMet");
    EXPECT_EQ(QuillfenTest::FindAny(run, "Tinker"), nullptr) << "nobody stands there before she comes near";
    const Engine::Vector3 crossroads = Where(run, "Crossroads");
    ASSERT_TRUE(QuillfenTest::WalkTowards(run, crossroads, [&] { return SomeBubbleTyped(run); }, 90));
    EXPECT_EQ(met.count(), 1);
    ASSERT_NE(QuillfenTest::FindAny(run, "Tinker"), nullptr);
    EXPECT_EQ(QuillfenTest::TypedBubble(run), "Other Bubble") << "he speaks first, over his own head";
    // he stands talking: the motion search keeps him in his talking clip, which plays on
    auto* animator = QuillfenTest::FindAny(run, "Tinker")->FindComponent<Quillfen::MotionMatching::MoMaAnimator>();
    ASSERT_NE(animator, nullptr);
    const float playhead = animator->CurrentTime;
    run.Frames(30);
    ASSERT_TRUE(animator->CurrentClip);
    EXPECT_EQ(animator->CurrentClip->Name(), "TinkerTalk");
    EXPECT_NE(animator->CurrentTime, playhead);
    const float playful = Value(run, "KidPlayful"), morale = Value(run, "KidMoral");
    ASSERT_FALSE(Bag(run).Contains(4));
    // "Tell him your fox story, love"
    const std::vector<std::string> lines = QuillfenTest::PlayBubbles(run, {"encounter.tinker.mother.story"});
    const std::vector<std::string> expected = {
        Say("encounter.tinker.greeting"),    Say("encounter.tinker.offer"), Say("encounter.tinker.kid.asks"),
        Say("encounter.tinker.mother.thinks"), Say("encounter.tinker.kid.story"), Say("encounter.tinker.laughs"),
        Say("encounter.tinker.parting")};
    EXPECT_EQ(lines, expected);
    EXPECT_NEAR(Value(run, "KidPlayful"), playful + 1, 1e-4f);
    EXPECT_GT(Value(run, "KidMoral"), morale + 10);  // +15, less what the seconds since drained
    EXPECT_TRUE(Bag(run).Contains(4));  // the bandage
    EXPECT_FALSE(QuillfenTest::Shown(run, "Speech Bubbles"));
    // once met he stays; walking off and back through the crossroads starts nothing
    const Engine::Vector3 home = Where(run, "PlayerController") + Engine::Vector3(-16, 0, -8);
    QuillfenTest::WalkTowards(run, home, [] { return false; }, 12);
    EXPECT_NE(QuillfenTest::FindAny(run, "Tinker"), nullptr);
    QuillfenTest::WalkTowards(run, crossroads, [] { return false; }, 15);
    EXPECT_EQ(met.count(), 1);
    EXPECT_FALSE(QuillfenTest::DialogueRunning(run));
    EXPECT_FALSE(QuillfenTest::Shown(run, "Crossroads"));
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(WorldEncounters, ThePilgrimAsksForBreadAndATapOnItInTheBagGivesItOnce) {
    GameRun run(QuillfenTest::ShippedContent());
    run.Frames(30);
    // the bread she will ask for, as if picked up on the way
    ASSERT_TRUE(Bag(run).AddItem(0));
    run.Frames(2);
    Raises asks(run, "PilgrimAsks"), given(run, "PilgrimGetsBread");
    const Engine::Vector3 roadside = Where(run, "Pilgrim Asks");
    // the bread pressed before she asks does nothing for her
    run.Tap(run.WidgetCentre("Slot 1"));
    run.Frames(10);
    EXPECT_EQ(given.count(), 0);
    ASSERT_TRUE(QuillfenTest::WalkTowards(run, roadside, [&] { return SomeBubbleTyped(run); }, 90));
    EXPECT_EQ(asks.count(), 1);
    ASSERT_NE(QuillfenTest::FindAny(run, "Pilgrim"), nullptr);
    EXPECT_EQ(QuillfenTest::PlayBubbles(run, {}),
              (std::vector<std::string>{Say("encounter.pilgrim.asks"), Say("encounter.pilgrim.mother.has")}));
    const float stamina = Value(run, "KidStamina"), analytical = Value(run, "KidAnalytical");
    run.Tap(run.WidgetCentre("Slot 1"));
    EXPECT_EQ(given.count(), 1);
    ASSERT_TRUE(QuillfenTest::DialogueRunning(run));
    // "Half for you, and half for my girl"
    const std::vector<std::string> lines = QuillfenTest::PlayBubbles(run, {"encounter.pilgrim.mother.share"});
    EXPECT_EQ(lines, (std::vector<std::string>{Say("encounter.pilgrim.sees"), Say("encounter.pilgrim.thanks"),
                                               Say("encounter.pilgrim.kid.waves")}));
    EXPECT_FALSE(Bag(run).Contains(0));
    EXPECT_NEAR(Value(run, "KidAnalytical"), analytical + 1, 1e-4f);
    EXPECT_GT(Value(run, "KidStamina"), stamina + 7);
    // given once: a tap on the bag starts nothing, even with bread in it again, and she asks no more
    ASSERT_TRUE(Bag(run).AddItem(0));
    run.Frames(2);
    run.Tap(run.WidgetCentre("Slot 1"));
    run.Frames(30);
    EXPECT_EQ(given.count(), 1);
    EXPECT_FALSE(QuillfenTest::DialogueRunning(run));
    const Engine::Vector3 away = Where(run, "PlayerController") + Engine::Vector3(14, 0, -10);
    QuillfenTest::WalkTowards(run, away, [] { return false; }, 12);
    EXPECT_NE(QuillfenTest::FindAny(run, "Pilgrim"), nullptr) << "after the bread she stays";
    QuillfenTest::WalkTowards(run, roadside, [] { return false; }, 15);
    EXPECT_EQ(asks.count(), 1);
    EXPECT_FALSE(QuillfenTest::DialogueRunning(run));
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}
