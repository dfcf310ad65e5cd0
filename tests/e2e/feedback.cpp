// What the game tells the player about her taps and saves: a marker where the
// mother is heading, a note when a tap leads nowhere, a note when the walk is saved.
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "player/character_movement.h"
#include "tests/e2e/game_run.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Uses the camera as it stands at the moment of the call, so take the point just before the tap:
// once the view moves, it no longer lies over the same spot.
Vector2 ScreenOf(QuillfenTest::GameRun& run, Vector3 point) {
    const Vector3 s = Engine::Camera::Main(run.world())->ToScreen(point);
    return {s.x, s.y};
}

// The world's lookup by name passes over inactive objects, so a note that exists but is switched
// off counts as not showing.
bool Showing(QuillfenTest::GameRun& run, const char* name) { return run.world().Find(name) != nullptr; }

TEST(Feedback, TheMarkerStandsWhereSheIsHeadingUntilSheArrives) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(10);
    EXPECT_FALSE(Showing(run, "Destination Marker"));
    Engine::GameObject& mother = run.Object("PlayerController");
    auto& movement = *mother.FindComponent<Quillfen::Player::CharacterMovement>();
    // The offset is about 5.8 units across the ground, far enough that she is still walking when
    // the marker is checked and near enough to finish within the 300 frames (5 s) below.
    run.Tap(ScreenOf(run, mother.placement().position() + Vector3(-5, 0, -3)));
    ASSERT_TRUE(movement.IsMoving);
    run.Frame();
    Engine::GameObject& marker = run.Object("Destination Marker");
    // Measured against the last waypoint rather than the tapped point, because the path's end is
    // where she will actually stop.
    EXPECT_LT(glm::distance(marker.placement().position(), movement.Waypoints.back()), 0.1f);
    EXPECT_FALSE(Showing(run, "Unreachable Note")) << "the meadow is within reach";
    run.Frames(300);
    ASSERT_FALSE(movement.IsMoving);
    EXPECT_FALSE(Showing(run, "Destination Marker"));
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

// Each case gets its own run, so a note raised by the pond cannot satisfy the check for the house.
TEST(Feedback, ATapOutOfReachIsSigned) {
    struct Case {
        const char* where;
        const char* object;  ///< Tapped at its position.
    };
    const Case cases[] = {{"the pond", "Water"}, {"the house", "House"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
        run.Frames(10);
        run.Tap(ScreenOf(run, run.Object(c.object).placement().position() + Vector3(0, 1, 0)));
        EXPECT_TRUE(Showing(run, "Unreachable Note"));
        // 120 frames at 1/60 s give the note two seconds to go away by itself, with no further
        // tap.
        run.Frames(120);
        EXPECT_FALSE(Showing(run, "Unreachable Note")) << "a brief sign";
        EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    }
}

TEST(Feedback, SavingShowsABriefNote) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(10);
    EXPECT_FALSE(Showing(run, "Saved Note"));
    run.Tap(run.WidgetCentre("Save Button"));
    // Confirms first that the tap really stored a save, so a missing note below points at the note
    // and not at the button.
    ASSERT_FALSE(run.SavedText("Auto").empty());
    EXPECT_TRUE(Showing(run, "Saved Note"));
    run.Frames(120);
    EXPECT_FALSE(Showing(run, "Saved Note"));
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(Feedback, WhileTheConsoleIsOpenTapsDoNotWalkTheMother) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(10);
    Engine::GameObject& mother = run.Object("PlayerController");
    auto& movement = *mother.FindComponent<Quillfen::Player::CharacterMovement>();
    // One screen point serves both taps: she has stood still in between, so the same spot shows
    // that only the console made the difference.
    const Vector2 meadow = ScreenOf(run, mother.placement().position() + Vector3(-5, 0, -3));
    run.Stroke(Engine::Key::F12);
    run.Tap(meadow);
    run.Frames(30);
    EXPECT_FALSE(movement.IsMoving) << "the console took the tap";
    run.Stroke(Engine::Key::F12);
    run.Tap(meadow);
    EXPECT_TRUE(movement.IsMoving) << "closed, the game has the taps again";
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
