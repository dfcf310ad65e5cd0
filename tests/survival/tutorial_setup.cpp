// The tutorial's small start-up components: the static translated text, the
// drawing order of an overlay element and the tutorial flag.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "inventory/item_flags.h"
#include "survival/set_in_tutorial_bool.h"
#include "survival/set_text.h"
#include "survival/set_ui_order.h"
#include "tests/localization/table_fixture.h"
#include "tests/survival/survival_fixture.h"

namespace {

TEST(SetText, WritesTheTranslationOnceWhenItStarts) {
    // The table comes first and lives through the test, because SetText looks the key up when it
    // starts.
    QuillfenTest::LoadedTable table{{"death_title", "Vandringen er slut"}};
    QuillfenTest::SurvivalWorld world;
    auto& text = world.world.CreateGameObject("Title").AddComponent<Engine::UI::Text>();
    world.Add<SetText>("Title Text", [&](SetText& s) {
        s.TextBox = Engine::Ref<Engine::UI::Text>(&text);
        s.HintLocalizationID = "death_title";
    });
    // Becoming active is not enough; the text is written in the first frame.
    EXPECT_EQ(text.text, "");
    world.Frames(1);
    EXPECT_EQ(text.text, "Vandringen er slut");
}

TEST(SetUIOrder, MovesItsObjectToItsPlaceAmongTheSiblings) {
    QuillfenTest::SurvivalWorld world;
    Engine::GameObject& canvas = world.world.CreateGameObject("Canvas");
    for (const char* name : {"Stats", "Death Screen"})
        world.world.CreateGameObject(name).placement().SetParent(&canvas.placement());
    Engine::GameObject& hint = world.world.CreateGameObject("Hint Panel");
    hint.placement().SetParent(&canvas.placement());
    // The object is already active here, yet the order can still be set: SetUIOrder acts in the
    // first frame.
    hint.AddComponent<SetUIOrder>().SiblingOrder = 1;
    Engine::GameObject& last = world.world.CreateGameObject("Far");
    last.placement().SetParent(&canvas.placement());
    last.AddComponent<SetUIOrder>().SiblingOrder = 99;

    world.Frames(1);
    // The children began as Stats, Death Screen, Hint Panel, Far. Moving the hint to 1 pushes
    // Death Screen to 2, and 99 is past the end, so Far takes the last place, 3.
    EXPECT_EQ(hint.placement().GetSiblingIndex(), 1);
    EXPECT_EQ(canvas.placement().children()[2]->entity().Name(), "Death Screen");
    EXPECT_EQ(last.placement().GetSiblingIndex(), 3);
}

TEST(SetInTutorialBool, FlagsTheTutorialWhenItStartsAndWiredCallsSetTheFlag) {
    QuillfenTest::SurvivalWorld world;
    auto flag = std::make_shared<Quillfen::Player::InTutorialBool>();
    SetInTutorialBool& setter =
        world.Add<SetInTutorialBool>("Tutorial", [&](SetInTutorialBool& s) { s.TutorialBool = flag; });
    // A new flag is false, and activating the component leaves it so until the first frame.
    EXPECT_FALSE(flag->InTutorial);
    world.Frames(1);
    EXPECT_TRUE(flag->InTutorial);
    // A wired call changes the flag at once, with no frame in between.
    setter.setBool(false);
    EXPECT_FALSE(flag->InTutorial);
}

}  // namespace
