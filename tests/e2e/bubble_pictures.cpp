// Pictures of the tinker's encounter in speech bubbles as the player sees it,
// in English and in Danish, on a desktop window and on a phone held sideways:
// his line over his head, his bubble held at the edge of the screen while the
// mother walks on, and the mother's choice beside the child's question. The
// walk is played once to find the frames and again to take them. They are
// written to $QUILLFEN_PICTURES (scripts/pictures/bubbles.sh points it at
// docs/), else to the temporary folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "devtools/console/console.h"
#include "devtools/host/game.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/layout_box.h"
#include "tests/e2e/bubble_play.h"
#include "tests/e2e/encounter_play.h"

namespace {

using QuillfenTest::GameRun;

/// The tinker's line bubble, wholly on the screen and at its edge.
bool HeldAtTheEdge(GameRun& run, int width) {
    Engine::GameObject* other = QuillfenTest::FindAny(run, "Other Bubble");
    Engine::Transform* line = other ? other->placement().Find("Bubble Line") : nullptr;
    if (!line) return false;
    const auto corners = line->entity().FindComponent<Engine::UI::LayoutBox>()->WorldCorners();
    const float margin = 30.0f * static_cast<float>(width) / 1920;  // the layout's 24 units and a little
    return corners[0].x >= 0 && corners[2].x <= static_cast<float>(width) &&
           (corners[0].x < margin || corners[2].x > static_cast<float>(width) - margin);
}

/// Frames of the moments pictured: his line typed, his bubble at the edge, the mother's choice.
std::vector<std::int64_t> PictureWalk(GameRun& run, bool danish, int width) {
    std::vector<std::int64_t> frames;
    run.Frames(5);
    if (danish) Game::_instance->hostConsole()->ExecuteCommand("language da");
    run.Frames(25);
    const Engine::Vector3 crossroads = run.Object("Crossroads").placement().position();
    if (!QuillfenTest::WalkTowards(run, crossroads, [&] { return !QuillfenTest::TypedBubble(run).empty(); }, 90))
        return frames;
    run.Frames(10);
    frames.push_back(run.world().time().framesBegun());
    // she walks on along the road while he talks: his bubble stays on the screen's edge
    const Engine::Vector3 on = crossroads + Engine::Vector3(-30, 0, -8);
    if (!QuillfenTest::WalkTowards(run, on, [&] { return HeldAtTheEdge(run, width); }, 30)) return frames;
    run.Frames(30);
    frames.push_back(run.world().time().framesBegun());
    QuillfenTest::WalkTowards(run, crossroads, [&] {
        return glm::distance(run.Object("PlayerController").placement().position(), crossroads) < 3;
    }, 30);
    // on through his offer and the child's question to the mother's choice
    for (int i = 0; i < 60 * 60 && !QuillfenTest::ChoicesShown(run); ++i) {
        const std::string bubble = QuillfenTest::TypedBubble(run);
        if (bubble.empty()) {
            run.Frame();
            continue;
        }
        run.Frames(20);
        Engine::GameObject* line = &QuillfenTest::FindAny(run, bubble)->placement().Find("Bubble Line")->entity();
        const auto corners = line->FindComponent<Engine::UI::LayoutBox>()->WorldCorners();
        run.Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }
    if (!QuillfenTest::ChoicesShown(run)) return frames;
    run.Frames(30);
    frames.push_back(run.world().time().framesBegun());
    return frames;
}

TEST(BubblePictures, TalkEdgeAndChoiceInBothLanguagesOnDesktopAndPhone) {
    const char* given = std::getenv("QUILLFEN_PICTURES");
    const std::filesystem::path folder =
        given ? std::filesystem::path(given) : std::filesystem::temp_directory_path() / "quillfen-bubble-pictures";
    std::filesystem::create_directories(folder);
    const std::pair<int, int> screens[] = {{1280, 720}, {2340, 1080}};
    for (const auto& [width, height] : screens)
        for (bool danish : {false, true}) {
            const std::string tail = std::string(danish ? "-da-" : "-en-") + std::to_string(width) + "x" +
                                     std::to_string(height) + ".png";
            SCOPED_TRACE(tail);
            std::vector<std::int64_t> frames;
            {
                GameRun dry(QuillfenTest::ShippedContent(), "Game", {}, {}, "", {static_cast<float>(width), static_cast<float>(height)});
                frames = PictureWalk(dry, danish, width);
            }
            ASSERT_EQ(frames.size(), 3u);
            const char* moments[] = {"talk", "edge", "choice"};
            std::vector<Engine::ScreenshotRequest> shots;
            for (std::size_t i = 0; i < frames.size(); ++i)
                shots.push_back({frames[i], (folder / (std::string("bubbles-") + moments[i] + tail)).string()});
            {
                GameRun run(QuillfenTest::ShippedContent(), "Game", {}, shots, "", {static_cast<float>(width), static_cast<float>(height)});
                EXPECT_EQ(PictureWalk(run, danish, width), frames);
                EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
            }
            for (const auto& shot : shots) {
                ASSERT_TRUE(std::filesystem::exists(shot.path)) << shot.path;
                std::printf("picture: %s\n", shot.path.c_str());
            }
        }
}

}  // namespace
