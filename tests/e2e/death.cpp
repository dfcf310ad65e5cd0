// Survival values that drain fast (a copy of the content with small starting
// values) end the walk on the death screen; a save asked for after the death is
// refused, and "start again" brings the walk back with its starting values.
#include <fstream>

#include <gtest/gtest.h>

#include "core/data/float_variable.h"
#include "core/events/game_event.h"
#include "devtools/host/game.h"
#include "engine/render/camera.h"
#include "inventory/inventory.h"
#include "engine/ui/button.h"
#include "survival/deplete_over_time.h"
#include "tests/e2e/game_run.h"

namespace {

/// The shipped content with the stamina and health of the mother ("Player") or the child ("Kid") nearly spent.
class FastDrainContent {
public:
    explicit FastDrainContent(const std::string& who = "Player", float health = 0.6f) {
        std::filesystem::copy(QuillfenTest::ShippedContent(), dir.path(), std::filesystem::copy_options::recursive);
        Write(who + "Stamina", 0.2f);
        Write(who + "Health", health);
    }
    const std::filesystem::path& path() const { return dir.path(); }

private:
    void Write(const std::string& value, float initial) {
        std::ofstream(dir.path() / "assets" / "game" / (value + ".asset"))
            << R"({"type": "Quillfen.Data.FloatVariable", "fields": {"InitialValue": )" << initial << "}}";
    }
    QuillfenTest::TempDir dir{"content"};
};

float ValueOf(QuillfenTest::GameRun& run, const std::string& name) {
    return run.world().assets().Load<Quillfen::Data::FloatVariable>("assets/game/" + name + ".asset")->Value;
}

TEST(Death, DrainedHealthEndsOnTheDeathScreenAndIsNeverSaved) {
    FastDrainContent content;
    QuillfenTest::GameRun run(content.path());
    run.Frames(30);
    run.Tap(run.WidgetCentre("Save Button"));
    const std::string alive = run.SavedText("Auto");
    ASSERT_FALSE(alive.empty());
    EXPECT_EQ(run.world().Find("Death Screen"), nullptr);

    // three seconds of grace, under a second of stamina, then a little over a second of health
    run.Frames(60 * 6);
    Engine::GameObject& death = run.Object("Death Screen");
    EXPECT_TRUE(death.activeInTree());
    EXPECT_LE(ValueOf(run, "PlayerHealth"), 0);
    EXPECT_FALSE(run.Object("Survival").FindComponent<Quillfen::UI::DepleteOverTime>()->enabled());

    // the save button lies under the death screen; asked for all the same, the store refuses
    run.Tap(run.WidgetCentre("Save Button"));
    run.Object("Save Button").FindComponent<Engine::UI::Button>()->onClick.Invoke();
    EXPECT_EQ(run.SavedText("Auto"), alive);

    Engine::GameObject* tools = &run.Object("Boot");
    run.Tap(run.WidgetCentre("Start Again"));
    run.Frame();
    // the developer tools' object survived; the scene's new copy of it removed itself
    int boots = 0;
    run.world().ForEachObject([&](Engine::GameObject& o) { boots += o.Name() == "Boot"; });
    EXPECT_EQ(boots, 1);
    EXPECT_EQ(run.world().Find("Boot"), tools);
    EXPECT_EQ(run.world().Find("Death Screen"), nullptr);
    EXPECT_FLOAT_EQ(ValueOf(run, "PlayerHealth"), 0.6f);
    EXPECT_TRUE(run.Object("Survival").FindComponent<Quillfen::UI::DepleteOverTime>()->enabled());
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

/// Runs frames until the death screen shows, for at most `seconds`.
void UntilDeath(QuillfenTest::GameRun& run, float seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
        if (Engine::GameObject* death = run.world().Find("Death Screen"); death) return;
        run.Frame();
    }
}

TEST(Death, StartAgainBeginsANewWalkThatTheLastSaveDoesNotReach) {
    FastDrainContent content("Player", 2.4f);  // about eight seconds of life
    QuillfenTest::GameRun run(content.path());
    run.Frames(10);
    Engine::GameObject& mother = run.Object("PlayerController");
    const Engine::Vector3 start = mother.placement().position();
    auto* bag = run.world().assets().Load<Quillfen::Player::Inventory>("assets/game/Bag.asset").Get();
    ASSERT_TRUE(bag->AddItem(1));  // an apple to share

    // she walks off and the walk is saved there, with the apple in the bag
    const Engine::Vector3 there = Engine::Camera::Main(run.world())->ToScreen(start + Engine::Vector3(-5, 0, -5));
    run.Tap({there.x, there.y});
    run.Frames(180);
    ASSERT_GT(glm::distance(mother.placement().position(), start), 2);
    run.Tap(run.WidgetCentre("Save Button"));
    const std::string saved = run.SavedText("Auto");
    ASSERT_NE(saved.find("PlayerController_position"), std::string::npos);

    UntilDeath(run, 10);
    ASSERT_NE(run.world().Find("Death Screen"), nullptr);
    ASSERT_NE(Game::_instance, nullptr);
    EXPECT_TRUE(Game::_instance->overlayCovered()) << "no developer read-out over the death screen";
    // the death screen covers the HUD: a tap on the apple's slot uses nothing
    run.Tap(run.WidgetCentre("Slot 1"));
    run.Frames(2);
    EXPECT_EQ(bag->ItemSlotsUsed, 1);
    EXPECT_EQ(run.SavedText("Auto"), saved) << "nothing is saved after the death";

    run.Tap(run.WidgetCentre("Start Again"));
    run.Frames(2);
    EXPECT_EQ(run.world().Find("Death Screen"), nullptr);
    EXPECT_FALSE(Game::_instance->overlayCovered());
    EXPECT_EQ(run.SavedText("Auto"), "") << "the save that led to the death is gone";
    Engine::GameObject& again = run.Object("PlayerController");
    EXPECT_LT(glm::distance(again.placement().position(), start), 0.01f) << "she starts where a new walk starts";
    EXPECT_FLOAT_EQ(ValueOf(run, "PlayerHealth"), 2.4f);
    EXPECT_FLOAT_EQ(ValueOf(run, "PlayerStamina"), 0.2f);
    EXPECT_EQ(bag->ItemSlotsUsed, 0);
    // and she lives her new life out: three seconds of grace, then the fast drain again
    run.Frames(60 * 4);
    EXPECT_EQ(run.world().Find("Death Screen"), nullptr);
    EXPECT_GT(ValueOf(run, "PlayerHealth"), 0);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(Death, TheDeathScreenSaysWhoDied) {
    struct Case {
        const char* who;     ///< Whose values drain fast.
        const char* shown;   ///< The line the death screen shows.
        const char* hidden;  ///< The line it does not.
    };
    const Case cases[] = {{"Player", "Mother Died", "Child Died"}, {"Kid", "Child Died", "Mother Died"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        FastDrainContent content(c.who);
        QuillfenTest::GameRun run(content.path());
        run.Frames(60 * 6);
        ASSERT_TRUE(run.Object("Death Screen").activeInTree());
        EXPECT_TRUE(run.Object(c.shown).activeInTree());
        EXPECT_EQ(run.world().Find(c.hidden), nullptr) << "only the active are found";
        EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    }
}

}  // namespace
