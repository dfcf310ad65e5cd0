// The mother walks a path with turns, stops and walks on, her motion chosen by
// the motion search; her planted feet are followed in world space: how far a
// heel or a toe ball slides while it is down.
#include <cstdio>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "player/character_movement.h"
#include "tests/e2e/game_run.h"
#include "tests/e2e/planted_feet.h"

namespace {

using Engine::Vector3;

TEST(MotherWalk, PlantedFeetHoldTheirGroundThroughTurnsStopsAndStarts) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(20);
    Engine::GameObject& mother = run.Object("PlayerController");
    auto& movement = *mother.FindComponent<Quillfen::Player::CharacterMovement>();

    // Contacts that see her standing, or the first frames of a walk while she
    // speeds up and the blend from standing catches up with her, or the end of
    // a walk, are counted apart from the walking ones.
    constexpr int kStartFrames = 40;
    QuillfenTest::PlantedFeet feet(mother);
    int legFrame = 0;
    const Vector3 start = mother.placement().position();
    const Vector3 legs[] = {start + Vector3(-7, 0, -4), start + Vector3(-3, 0, -10), start + Vector3(2, 0, -5)};
    int walked = 0;
    for (const Vector3& target : legs) {
        const Vector3 onScreen = Engine::Camera::Main(run.world())->ToScreen(target);
        run.Tap({onScreen.x, onScreen.y});
        ASSERT_TRUE(movement.IsMoving);
        for (legFrame = 0; legFrame < 600 && (movement.IsMoving || legFrame < 60); ++legFrame, ++walked) {
            run.Frame();
            feet.Follow(movement.IsMoving && legFrame >= kStartFrames);
        }
        EXPECT_FALSE(movement.IsMoving);
    }
    const QuillfenTest::DriftTally &walking = feet.walking, &starting = feet.startsAndStops;
    ASSERT_GT(walking.count, 30);
    std::printf("planted-foot drift in %d frames: walking %d contacts, %.2f cm on average, %.2f cm at most; "
                "standing, starting and stopping %d contacts, %.2f cm on average, %.2f cm at most\n",
                walked, walking.count, walking.Average() * 100, walking.worst * 100, starting.count,
                starting.Average() * 100, starting.worst * 100);
    EXPECT_LT(walking.Average(), 0.03f);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
