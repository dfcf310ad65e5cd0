// The game scene's 2D encounters played through by touch: walking up to the
// farmer or the carter fades the world out, the overlay's choices change the
// survival values, the bag and the child's traits, the world comes back and
// the walk goes on; a saved meeting is remembered after a restart.
#include <filesystem>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "core/data/float_variable.h"
#include "core/events/game_event.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/texture2d.h"
#include "engine/ui/image.h"
#include "inventory/inventory.h"
#include "localization/localization_manager.h"
#include "player/character_movement.h"
#include "story/encounter_2d_manager.h"
#include "tests/e2e/encounter_play.h"
#include "tests/inventory/bag_fixture.h"

namespace {

using QuillfenTest::GameRun;
using QuillfenTest::Bag;
using QuillfenTest::Raises;
using QuillfenTest::Value;

/// A choice and what it must change: the value's change right after the press, within `slack`.
struct Change {
    const char* value;
    float by;
};

void ChooseAndCheck(GameRun& run, int option, std::initializer_list<Change> changes) {
    ASSERT_TRUE(QuillfenTest::WaitForChoices(run));
    std::vector<float> before;
    for (const Change& c : changes) before.push_back(Value(run, c.value));
    QuillfenTest::Choose(run, option);
    std::size_t i = 0;
    for (const Change& c : changes) EXPECT_NEAR(Value(run, c.value) - before[i++], c.by, 0.2f) << c.value;
}

/// The picture a portrait shows now, by file name ("FarmerWorried.png").
std::string Face(GameRun& run, const std::string& who) {
    Engine::GameObject* portrait = QuillfenTest::FindAny(run, who + " Portrait");
    const Engine::UI::Image* image = portrait ? portrait->FindComponent<Engine::UI::Image>() : nullptr;
    return image && image->sprite ? std::filesystem::path(image->sprite->path()).filename().string() : "";
}

/// After an encounter the mother walks again where she is sent.
void TheWalkGoesOn(GameRun& run) {
    Engine::GameObject& mother = run.Object("PlayerController");
    const Engine::Vector3 start = mother.placement().position();
    const Engine::Vector3 there = Engine::Camera::Main(run.world())->ToScreen(start + Engine::Vector3(4, 0, -4));
    run.Tap({there.x, there.y});
    run.Frames(180);
    EXPECT_GT(glm::distance(mother.placement().position(), start), 2.0f);
}

TEST(Encounters, MeetingTheFarmerPlaysHisScriptAndTheWalkGoesOn) {
    GameRun run(QuillfenTest::ShippedContent());
    run.Frames(30);
    Raises ended(run, "EncounterEnded"), met(run, "FarmerMet");
    auto* fade = QuillfenTest::FindAny(run, "Fade Layer")->FindComponent<Engine::UI::Image>();
    ASSERT_TRUE(QuillfenTest::WalkUpTo(run, "Farmer"));
    EXPECT_EQ(met.count(), 1);
    EXPECT_EQ(fade->color.a, 1.0f);  // shown behind black, then the screen clears
    run.Frames(60);
    EXPECT_EQ(fade->color.a, 0.0f);
    EXPECT_TRUE(QuillfenTest::Shown(run, "Farmer Speaking"));
    EXPECT_FALSE(QuillfenTest::Shown(run, "Carter Speaking"));

    EXPECT_EQ(Face(run, "Farmer"), "FarmerNeutral.png");
    ASSERT_TRUE(QuillfenTest::WaitForChoices(run));
    EXPECT_EQ(Face(run, "Farmer"), "FarmerWorried.png");  // the lost wheel shows on his face
    // "Let me take one side": her stamina for his thanks and a loaf
    const float morale = Value(run, "PlayerMoral");
    ChooseAndCheck(run, 1, {{"PlayerStamina", -15}});
    ASSERT_TRUE(QuillfenTest::WaitForShown(run, "Choices"));
    EXPECT_TRUE(Bag(run).Contains(0));
    EXPECT_GT(Value(run, "PlayerMoral"), morale + 7);  // +10, less what the seconds since drained
    // the child pulls a face at the donkey: playful, and glad
    ChooseAndCheck(run, 3, {{"KidPlayful", 1}, {"KidMoral", 10}});
    ASSERT_TRUE(QuillfenTest::FinishEncounter(run));
    run.Frames(60);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(fade->color.a, 0.0f);
    EXPECT_FALSE(QuillfenTest::Shown(run, "Farmer Meeting"));  // met once a run
    TheWalkGoesOn(run);
    EXPECT_EQ(met.count(), 1);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(Encounters, TheCarterOnTheRoadGivesWaterAndTheChildsChoiceMovesHerTraits) {
    GameRun run(QuillfenTest::ShippedContent());
    run.Frames(30);
    Raises ended(run, "EncounterEnded");
    ASSERT_TRUE(QuillfenTest::WalkUpTo(run, "Carter"));
    EXPECT_TRUE(QuillfenTest::Shown(run, "Carter Speaking"));
    ASSERT_FALSE(Bag(run).Contains(3));
    ChooseAndCheck(run, 1, {});
    EXPECT_TRUE(Bag(run).Contains(3));  // the water flask
    // "Go away, big horse!": aggressive, and the child's morale falls
    ChooseAndCheck(run, 3, {{"KidAggressive", 1}, {"KidMoral", -5}});
    run.Frames(240);
    EXPECT_EQ(Face(run, "Child"), "ChildAngry.png");
    EXPECT_EQ(Face(run, "Carter"), "CarterWorried.png");
    ASSERT_TRUE(QuillfenTest::FinishEncounter(run));
    EXPECT_EQ(Face(run, "Child"), "ChildNeutral.png");  // hidden with the overlay, her face is put back
    run.Frames(60);
    EXPECT_EQ(ended.count(), 1);
    TheWalkGoesOn(run);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(Encounters, ASavedMeetingIsRememberedAfterARestart) {
    QuillfenTest::TempDir data("encounter-save");
    {
        GameRun run(QuillfenTest::ShippedContent(), "Game", data.path());
        run.Frames(30);
        ASSERT_TRUE(QuillfenTest::WalkUpTo(run, "Carter"));
        ChooseAndCheck(run, 2, {{"KidStamina", 20}});
        ChooseAndCheck(run, 2, {{"KidAnalytical", 1}});
        ASSERT_TRUE(QuillfenTest::FinishEncounter(run));
        run.Frames(60);
        run.Tap(run.WidgetCentre("Save Button"));
        ASSERT_FALSE(run.SavedText("Auto").empty());
    }
    GameRun again(QuillfenTest::ShippedContent(), "Game", data.path());
    again.Frames(30);
    EXPECT_NEAR(Value(again, "KidAnalytical"), 1, 1e-4f);
    ASSERT_TRUE(QuillfenTest::WalkUpTo(again, "Carter"));
    again.Frames(180);
    EXPECT_EQ(QuillfenTest::OtherLine(again),
              Quillfen::Localization::LocalizationManager::GetTranslation("encounter.carter.again"));
    EXPECT_FALSE(QuillfenTest::Shown(again, "Choices"));
    ASSERT_TRUE(QuillfenTest::FinishEncounter(again));
    EXPECT_TRUE(again.Errors().empty()) << again.Errors().front();
}

TEST(Encounters, AnEncounterThatCannotStartIsReportedOnceAndTheGameGoesOnWithoutIt) {
    GameRun run(QuillfenTest::ShippedContent());
    run.Frames(30);
    // the farmer's meeting authored with a node no script has
    Engine::GameObject& holder = run.Object("Encounters");
    auto& manager = *holder.FindComponent<Quillfen::Story::Encounter2DManager>();
    manager.Encounters.at(0).StartNode = "Nowhere_O";
    holder.SetActive(false);
    holder.SetActive(true);
    Raises met(run, "FarmerMet");
    Engine::GameObject& mother = run.Object("PlayerController");
    for (int i = 0; i < 60 * 60 && met.count() == 0; ++i) {
        if (i % 60 == 0) {
            const Engine::Vector3 farmer = run.Object("Farmer").placement().position();
            Engine::Vector3 towards = mother.placement().position() - farmer;
            towards.y = 0;
            const Engine::Vector3 s = Engine::Camera::Main(run.world())->ToScreen(farmer + glm::normalize(towards) * 1.2f);
            run.Tap({s.x, s.y});
        } else {
            run.Frame();
        }
    }
    ASSERT_EQ(met.count(), 1);
    run.Frames(180);
    EXPECT_FALSE(QuillfenTest::Shown(run, "Encounter Overlay"));
    EXPECT_EQ(QuillfenTest::FindAny(run, "Fade Layer")->FindComponent<Engine::UI::Image>()->color.a, 0.0f);
    met.event->Raise();  // met again: left out, not reported again
    run.Frames(120);
    int reports = 0;
    for (const std::string& e : run.Errors())
        if (e.find("Encounter2DManager 'Encounters' of scene 'Game'") != std::string::npos) {
            ++reports;
            EXPECT_NE(e.find("'Nowhere_O'"), std::string::npos) << e;
            EXPECT_NE(e.find("'FarmerMet'"), std::string::npos) << e;
        }
    EXPECT_EQ(reports, 1);
    // the rest of the game is there: the carter's meeting plays
    ASSERT_TRUE(QuillfenTest::WalkUpTo(run, "Carter"));
    ChooseAndCheck(run, 1, {});
    EXPECT_TRUE(Bag(run).Contains(3));
}

}  // namespace
