// The shipped game scene in both languages, switched from the developer
// console, and the tutorial's hints as the first walk and the first save move
// them on.
#include <string>

#include <gtest/gtest.h>

#include "devtools/console/console.h"
#include "devtools/host/game.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "inventory/item_flags.h"
#include "survival/player_dies.h"
#include "tests/e2e/game_run.h"

namespace {

// The object itself must carry a Text component, since the result of the lookup is dereferenced
// unchecked.
std::string TextOf(Engine::GameObject& object) { return object.FindComponent<Engine::UI::Text>()->text; }

// The button's words belong to its child named Label, not to the button object.
std::string SaveLabel(QuillfenTest::GameRun& run) {
    return TextOf(run.Object("Save Button").placement().Find("Label")->entity());
}

TEST(Languages, TheConsoleSwitchesEveryTextOnScreenToDanishAndBackAtOnce) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(5);
    EXPECT_EQ(TextOf(run.Object("Mother Label")), "Mother");
    EXPECT_EQ(TextOf(run.Object("Stamina Word")), "Stamina");
    EXPECT_EQ(SaveLabel(run), "Save");
    EXPECT_EQ(TextOf(run.Object("Hint")), "Hold a finger on the meadow to walk there.");

    ASSERT_NE(Game::_instance, nullptr);
    // No frame runs between the command and the checks below, so the switch has to reach the texts
    // within this call.
    Game::_instance->hostConsole()->ExecuteCommand("language da");
    EXPECT_EQ(TextOf(run.Object("Mother Label")), "Mor");
    EXPECT_EQ(TextOf(run.Object("Child Label")), "Barn");
    EXPECT_EQ(TextOf(run.Object("Stamina Word")), "Kræfter");
    EXPECT_EQ(SaveLabel(run), "Gem");
    EXPECT_EQ(TextOf(run.Object("Hint")), "Hold fingeren på engen for at gå derhen.");
    // The death screen was inactive during the switch: it is Danish once shown.
    run.Object("Survival").FindComponent<PlayerDies>()->DieScreen->SetActive(true);
    // Read without stepping a frame: showing the screen must be enough.
    EXPECT_EQ(TextOf(run.Object("Title")), "Vandringen er slut");
    EXPECT_EQ(TextOf(run.Object("Start Again").placement().Find("Label")->entity()), "Begynd forfra");
    run.Object("Death Screen").SetActive(false);

    Game::_instance->hostConsole()->ExecuteCommand("language en");
    EXPECT_EQ(TextOf(run.Object("Mother Label")), "Mother");
    EXPECT_EQ(SaveLabel(run), "Save");
    run.Frames(2);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(Tutorial, TheFirstWalkAndTheFirstSaveMoveTheHintsOnAndEndTheTutorial) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    // The same handle is read before the walk and after the save, to see the flag drop.
    auto flag = run.world().assets().Load<Quillfen::Player::InTutorialBool>("assets/game/InTutorial.asset");
    run.Frames(5);
    EXPECT_TRUE(flag->InTutorial);
    EXPECT_EQ(TextOf(run.Object("Hint")), "Hold a finger on the meadow to walk there.");

    const Engine::Vector3 start = run.Object("PlayerController").placement().position();
    // Tap takes screen coordinates, so the point 4 units off along both x and z is first projected
    // through the main camera.
    const Engine::Vector3 there =
        Engine::Camera::Main(run.world())->ToScreen(start + Engine::Vector3(-4, 0, -4));
    run.Tap({there.x, there.y});
    run.Frames(2);
    // rfind from position 0 can match only at the start, so this is a prefix test: 0 on a match,
    // npos otherwise. The rest of the hint is left open.
    EXPECT_EQ(TextOf(run.Object("Hint")).rfind("The rings show health, morale and stamina.", 0), 0u);

    run.Tap(run.WidgetCentre("Save Button"));
    run.Frames(2);
    EXPECT_EQ(run.world().Find("Hint Panel"), nullptr);  // closed: no active object of that name
    EXPECT_FALSE(flag->InTutorial);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
