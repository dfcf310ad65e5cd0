// A settings file that is no database: the game keeps it aside, starts a fresh
// store, tells the player on her first frames and goes on, saving included.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "tests/e2e/game_run.h"

namespace {

TEST(StoreDamaged, ThePlayerIsToldAtTheStartAndTheGameGoesOnAndSaves) {
    QuillfenTest::TempDir data("store-damaged");
    std::ofstream(data.path() / "settings.db") << "SQLite format 3? no: a page of something else entirely, long enough";
    const auto picture = std::filesystem::temp_directory_path() / "quillfen-store-damaged" / "game-settings-damaged.png";
    {
        QuillfenTest::GameRun run(QuillfenTest::ShippedContent(), "Game", data.path(), {{30, picture.string()}});
        run.Frames(2);
        Engine::GameObject& note = run.Object("Store Damaged Note");
        const auto* words = note.placement().GetChild(0)->entity().FindComponent<Engine::UI::Text>();
        ASSERT_NE(words, nullptr);
        EXPECT_EQ(words->text, "Your saved game could not be read. It was kept aside, and a new one begins.");
        run.Frames(60 * 7);
        EXPECT_EQ(run.world().Find("Store Damaged Note"), nullptr) << "a note for a few seconds";

        run.Tap(run.WidgetCentre("Save Button"));
        EXPECT_FALSE(run.SavedText("Auto").empty());
        EXPECT_NE(run.world().Find("Saved Note"), nullptr);
        EXPECT_TRUE(std::filesystem::exists(data.path() / "settings.db.damaged"));
        // The one error is the store's own account of what happened.
        ASSERT_EQ(run.Errors().size(), 1u) << run.Errors().back();
        EXPECT_NE(run.Errors().front().find("the damaged file is kept as"), std::string::npos) << run.Errors().front();
    }
    ASSERT_TRUE(std::filesystem::exists(picture)) << picture;
    std::printf("picture: %s\n", picture.c_str());

    // The next start reads the fresh store: nothing to tell.
    QuillfenTest::GameRun again(QuillfenTest::ShippedContent(), "Game", data.path());
    again.Frames(2);
    EXPECT_EQ(again.world().Find("Store Damaged Note"), nullptr);
    EXPECT_FALSE(again.SavedText("Auto").empty());
    EXPECT_TRUE(again.Errors().empty()) << again.Errors().front();
}

}  // namespace
