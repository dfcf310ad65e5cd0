// Survival values that drain fast (a copy of the content with small starting
// values) end the walk on the death screen; a save asked for after the death is
// refused, and "start again" brings the walk back with its starting values.
#include <fstream>

#include <gtest/gtest.h>

#include "core/data/float_variable.h"
#include "engine/ui/button.h"
#include "survival/deplete_over_time.h"
#include "tests/e2e/game_run.h"

namespace {

/// The shipped content with the stamina and health of the mother ("Player") or the child ("Kid") nearly spent.
class FastDrainContent {
public:
    explicit FastDrainContent(const std::string& who = "Player") {
        std::filesystem::copy(QuillfenTest::ShippedContent(), dir.path(), std::filesystem::copy_options::recursive);
        Write(who + "Stamina", 0.2f);
        Write(who + "Health", 0.6f);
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
