// Pictures of the farmer's encounter as the player sees it, in English and in
// Danish, on a desktop window and on a phone held sideways: the world fading
// out, a line being typed, a choice of three. The walk is played once to find
// the frames and again to take them. They are written to $QUILLFEN_PICTURES
// (scripts/pictures/encounters.sh points it at docs/), else to the temporary folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "core/events/game_event.h"
#include "devtools/console/console.h"
#include "devtools/host/game.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "localization/localization_manager.h"
#include "tests/e2e/encounter_play.h"

namespace {

using QuillfenTest::GameRun;

struct Screen {
    int width, height;
};

/// Frames of the moments pictured: mid-fade, a line half typed, the choice on show.
std::vector<std::int64_t> PictureWalk(GameRun& run, bool danish) {
    run.Frames(5);
    if (danish) Game::_instance->hostConsole()->ExecuteCommand("language da");
    run.Frames(25);
    auto met = run.world().assets().Load<Quillfen::Events::GameEvent>("assets/game/FarmerMet.asset");
    bool raised = false;
    struct Flag final : Quillfen::Events::IEventListener {
        bool* raised;
        void OnEventRaised() override { *raised = true; }
    } flag;
    flag.raised = &raised;
    met->Listeners.push_back(&flag);
    std::vector<std::int64_t> frames;
    Engine::GameObject& mother = run.Object("PlayerController");
    for (int i = 0; i < 60 * 90 && !raised; ++i) {
        if (i % 60 == 0) {
            const Engine::Vector3 farmer = run.Object("Farmer").placement().position();
            Engine::Vector3 towards = mother.placement().position() - farmer;
            towards.y = 0;
            const Engine::Vector3 s =
                Engine::Camera::Main(run.world())->ToScreen(farmer + glm::normalize(towards) * 1.2f);
            run.Tap({s.x, s.y});
        } else {
            run.Frame();
        }
    }
    met->Listeners.Remove(&flag);
    EXPECT_TRUE(raised);
    frames.push_back(run.world().time().framesBegun() + 11); // three quarters black
    if (!QuillfenTest::WaitForShown(run, "Encounter Overlay")) return frames;
    run.Frames(72);  // the screen has cleared; the farmer is halfway through his first line
    frames.push_back(run.world().time().framesBegun());
    const std::string whole = Quillfen::Localization::LocalizationManager::GetTranslation("encounter.farmer.greeting");
    EXPECT_NE(QuillfenTest::OtherLine(run), whole);
    EXPECT_EQ(whole.rfind(QuillfenTest::OtherLine(run), 0), 0u) << QuillfenTest::OtherLine(run);
    if (!QuillfenTest::WaitForChoices(run)) return frames;
    frames.push_back(run.world().time().framesBegun());
    return frames;
}

TEST(EncounterPictures, FadeTypingAndChoiceInBothLanguagesOnDesktopAndPhone) {
    const char* given = std::getenv("QUILLFEN_PICTURES");
    const std::filesystem::path folder =
        given ? std::filesystem::path(given) : std::filesystem::temp_directory_path() / "quillfen-encounter-pictures";
    std::filesystem::create_directories(folder);
    const Screen screens[] = {{1280, 720}, {2340, 1080}};
    for (const Screen& screen : screens)
        for (bool danish : {false, true}) {
            const std::string tail = std::string(danish ? "-da-" : "-en-") + std::to_string(screen.width) + "x" +
                                     std::to_string(screen.height) + ".png";
            SCOPED_TRACE(tail);
            std::vector<std::int64_t> frames;
            {
                GameRun dry(QuillfenTest::ShippedContent(), "Game", {}, {}, "", screen.width, screen.height);
                frames = PictureWalk(dry, danish);
            }
            ASSERT_EQ(frames.size(), 3u);
            const char* moments[] = {"fade", "typing", "choice"};
            std::vector<Engine::ScreenshotRequest> shots;
            for (std::size_t i = 0; i < frames.size(); ++i)
                shots.push_back({frames[i], (folder / (std::string("encounter-") + moments[i] + tail)).string()});
            {
                GameRun run(QuillfenTest::ShippedContent(), "Game", {}, shots, "", screen.width, screen.height);
                // the English desktop walk is kept as a recording the program replays (--replay)
                const bool recorded = !danish && screen.width == 1280;
                if (recorded) run.Record(folder / "encounter-farmer.jsonl");
                EXPECT_EQ(PictureWalk(run, danish), frames);
                if (recorded) std::printf("recorded frames: %lld %lld %lld\n", static_cast<long long>(frames[0]),
                                          static_cast<long long>(frames[1]), static_cast<long long>(frames[2]));
                EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
            }
            for (const auto& shot : shots) {
                ASSERT_TRUE(std::filesystem::exists(shot.path)) << shot.path;
                std::printf("picture: %s\n", shot.path.c_str());
            }
        }
}

}  // namespace
