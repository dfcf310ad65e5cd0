// What the game tells the player about her taps and saves: a marker where the
// mother is heading, a note when a tap leads nowhere, a note when the walk is saved.
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "core/data/float_variable.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "inventory/inventory.h"
#include "player/character_movement.h"
#include "tests/e2e/game_run.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

Vector2 ScreenOf(QuillfenTest::GameRun& run, Vector3 point) {
    const Vector3 s = Engine::Camera::Main(run.world())->ToScreen(point);
    return {s.x, s.y};
}

bool Showing(QuillfenTest::GameRun& run, const char* name) { return run.world().Find(name) != nullptr; }

TEST(Feedback, TheMarkerStandsWhereSheIsHeadingUntilSheArrives) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(10);
    EXPECT_FALSE(Showing(run, "Destination Marker"));
    Engine::GameObject& mother = run.Object("PlayerController");
    auto& movement = *mother.FindComponent<Quillfen::Player::CharacterMovement>();
    run.Tap(ScreenOf(run, mother.placement().position() + Vector3(-5, 0, -3)));
    ASSERT_TRUE(movement.IsMoving);
    run.Frame();
    Engine::GameObject& marker = run.Object("Destination Marker");
    EXPECT_LT(glm::distance(marker.placement().position(), movement.Waypoints.back()), 0.1f);
    EXPECT_FALSE(Showing(run, "Unreachable Note")) << "the meadow is within reach";
    run.Frames(300);
    ASSERT_FALSE(movement.IsMoving);
    EXPECT_FALSE(Showing(run, "Destination Marker"));
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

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

TEST(Feedback, TheOneWhoEatsShowsItOnTheRingAndLooksUp) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(10);
    auto* stamina = run.world().assets().Load<Quillfen::Data::FloatVariable>("assets/game/PlayerStamina.asset").Get();
    stamina->Value = 40;  // room for the apple on the ring (a change that shows as well, and goes)
    run.Frames(120);
    auto* bag = run.world().assets().Load<Quillfen::Player::Inventory>("assets/game/Bag.asset").Get();
    ASSERT_TRUE(bag->AddItem(1));  // an apple: +6 stamina
    Engine::GameObject& mother = run.Object("PlayerController");
    const Engine::Vector3 camera = Engine::Camera::Main(run.world())->placement().position();
    auto facing = [&] {
        Engine::Vector3 to = camera - mother.placement().position();
        to.y = 0;
        return glm::dot(glm::normalize(to), mother.placement().rotation() * Engine::Vector3(0, 0, 1));
    };
    const float before = facing();
    ASSERT_LT(before, 0.9f) << "she stands turned away from the camera at the start";
    EXPECT_EQ(run.world().Find("Stamina Change"), nullptr);

    run.Tap(run.WidgetCentre("Slot 1"));
    if (run.world().Find("Choose Receiver")) run.Tap(run.WidgetCentre("Share Button 1"));  // "For her"
    run.Frame();
    Engine::GameObject* change = run.world().Find("Stamina Change");
    ASSERT_NE(change, nullptr) << "the ring shows the change";
    EXPECT_EQ(change->FindComponent<Engine::UI::Text>()->text, "+6");
    EXPECT_EQ(change->placement().parent()->parent()->entity().Name(), "Stats") << "on a ring of the HUD";
    run.Frames(60);
    EXPECT_GT(facing(), before + 0.2f) << "she looks up towards the player";
    run.Frames(60);
    EXPECT_EQ(run.world().Find("Stamina Change"), nullptr) << "and the amount goes again";
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
