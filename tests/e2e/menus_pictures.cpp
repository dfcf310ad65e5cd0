// The journey's end leads to the trait picture of the child's dominant trait,
// and low health shows in the picture; both runs also take the pictures of
// docs/ (written to the temporary folder; scripts/pictures/menus.sh copies them).
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/data/float_variable.h"
#include "core/data/string_variable.h"
#include "engine/render/camera.h"
#include "engine/render/post_process_profile.h"
#include "engine/render/texture2d.h"
#include "engine/ui/image.h"
#include "tests/e2e/game_run.h"

namespace {

using QuillfenTest::GameRun;

std::filesystem::path Pictures() { return std::filesystem::temp_directory_path() / "quillfen-menus-pictures"; }

template <class T>
std::shared_ptr<T> Asset(GameRun& run, const std::string& path) {
    return run.world().assets().Load<T>(path).Lock();
}

void ExpectPicture(const std::string& path) {
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 100000u) << path;
    std::printf("picture: %s\n", path.c_str());
}

TEST(MenusPictures, TheJourneysEndFadesIntoThePictureOfTheDominantTrait) {
    constexpr std::int64_t kShot = 330;  // the fade takes 2.5 s, then the trait screen loads
    const std::string shot = (Pictures() / "menus-trait.png").string();
    {
        GameRun run(QuillfenTest::ShippedContent(), "Game", {}, {{kShot, shot}});
        run.Frames(10);
        Asset<Quillfen::Data::StringVariable>(run, "assets/game/Dominating.asset")->Value = "playful";
        // she arrives at the gate across the road's far end
        Engine::GameObject& gate = run.Object("Journey End");
        run.Object("PlayerController").placement().SetPosition(gate.placement().position() - Engine::Vector3(0, 1.4f, 0));
        run.Frames(20);
        EXPECT_TRUE(run.world().Find("Journey End Overlay"));
        for (int i = 0; i < 400 && run.world().activeScene().name != "TraitPicture"; ++i) run.Frame();
        ASSERT_EQ(run.world().activeScene().name, "TraitPicture");
        run.Frame();  // the screen starts
        const auto* picture = run.Object("Trait Image").FindComponent<Engine::UI::Image>();
        ASSERT_TRUE(picture->sprite);
        EXPECT_EQ(picture->sprite->path(), "assets/menus/pictures/TraitPlayful.png");
        ASSERT_LT(run.world().time().framesBegun(), kShot);
        run.Frames(static_cast<int>(kShot - run.world().time().framesBegun()) + 1);
        // and the way back to the menu
        run.Tap(run.WidgetCentre("Menu"));
        run.Frames(2);
        EXPECT_EQ(run.world().activeScene().name, "MainMenu");
        EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    }
    ExpectPicture(shot);
}

TEST(MenusPictures, LowHealthDrainsTheColourAndDarkensTheEdgesRed) {
    const std::string full = (Pictures() / "menus-game-full-health.png").string();
    const std::string low = (Pictures() / "menus-game-low-health.png").string();
    {
        GameRun run(QuillfenTest::ShippedContent(), "Game", {}, {{30, full}, {90, low}});
        auto profile = Asset<Engine::PostProcessProfile>(run, "assets/game/EveningPost.asset");
        auto health = Asset<Quillfen::Data::FloatVariable>(run, "assets/game/PlayerHealth.asset");
        run.Frames(30);
        EXPECT_NEAR(profile->Vignette.Intensity, 1 - health->Value / 100, 1e-4f);
        EXPECT_GT(profile->ColorGrading.Saturation, 10);
        health->Value = 12;
        run.Frames(60);
        EXPECT_NEAR(profile->Vignette.Intensity, 0.88f, 1e-4f);
        EXPECT_NEAR(profile->ChromaticAberration.Intensity, 0.88f, 1e-4f);
        EXPECT_LT(profile->ColorGrading.Saturation, -60);
        EXPECT_GT(profile->Vignette.Color.r, 0.2f);  // towards dark red
        EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    }
    ExpectPicture(full);
    ExpectPicture(low);
}

}  // namespace
