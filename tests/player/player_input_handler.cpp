#include "player/player_input_handler.h"

#include <fstream>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/input/input_recording.h"
#include "tests/player/player_world.h"

namespace {

using Engine::Vector3;
using Quillfen::Player::CharacterMovement;
using Quillfen::Player::PlayerInputHandler;

constexpr float kDt = 1.0f / 60;

class PlayerInputHandlerTest : public ::testing::Test {
protected:
    PlayerInputHandlerTest() {
        world.Step(kDt);  // the mother's start
        handler = &world.CreateGameObject("Input").AddComponent<PlayerInputHandler>();
        handler->MovementController = &mother;
        handler->NavMeshCalculationFrequency = 0.25f;
    }

    /// Plays `recording` (one JSON line per frame with input) for `frames` frames and
    /// returns how many new paths the mother was given.
    int Play(const std::string& recording, int frames) {
        const std::filesystem::path file = field.folder / "touches.jsonl";
        std::ofstream(file) << recording;
        Engine::InputReplay replay = Engine::InputReplay::Load(file);
        int paths = 0;
        for (int i = 0; i < frames; ++i) {
            const Vector3 before = mother.Waypoints.front();
            world.input().BeginFrame();
            replay.Apply(world.time().framesBegun() + 1, world.input());
            world.Step(kDt);
            if (mother.Waypoints.front() != before) ++paths;  // each new path starts where she stands
        }
        return paths;
    }

    /// A recording line for frame `frame` with the first finger at `screen` in `phase`.
    static std::string Touch(std::int64_t frame, Engine::Vector2 screen, const char* phase) {
        return "{\"frame\": " + std::to_string(frame) + ", \"touches\": [{\"id\": 0, \"x\": " +
               std::to_string(screen.x) + ", \"y\": " + std::to_string(screen.y) +
               ", \"dx\": 0, \"dy\": 0, \"phase\": \"" + phase + "\"}]}\n";
    }

    QuillfenTest::PlayerWorld field;
    Engine::World& world = field.world;
    CharacterMovement& mother = field.AddCharacter("PlayerController", {-10, 0, 0});
    PlayerInputHandler* handler = nullptr;
};

TEST_F(PlayerInputHandlerTest, SwitchedOnItComputesAPathInTheNextFrameWhateverTheFrequency) {
    handler->NavMeshCalculationFrequency = 100;
    const std::int64_t next = world.time().framesBegun() + 1;
    handler->SetNavigationActive(true);
    EXPECT_EQ(Play(Touch(next, field.ScreenOf({-10, 0, 8}), "Began"), 1), 1);
    EXPECT_TRUE(mother.IsMoving);
    EXPECT_LT(glm::distance(mother.Waypoints.back(), Vector3(-10, 0, 8)), 0.3f);
    EXPECT_EQ(Play("", 30), 0);  // the next one is 100 s away
}

TEST_F(PlayerInputHandlerTest, AFingerHeldForASecondAtAQuarterSecondComputesFourPaths) {
    const std::int64_t first = world.time().framesBegun() + 1;
    handler->SetNavigationActive(true);
    const Engine::Vector2 screen = field.ScreenOf({-10, 0, 12});
    EXPECT_EQ(Play(Touch(first, screen, "Began") + Touch(first + 59, screen, "Ended"), 60), 4);
    EXPECT_EQ(handler->screenPos, screen);
}

TEST_F(PlayerInputHandlerTest, WithNoFingerDownPathsFollowTheLastTouchedPoint) {
    const std::int64_t first = world.time().framesBegun() + 1;
    handler->SetNavigationActive(true);
    const Engine::Vector2 screen = field.ScreenOf({-10, 0, 12});
    EXPECT_EQ(Play(Touch(first, screen, "Began") + Touch(first + 1, screen, "Ended"), 3), 1);
    ASSERT_EQ(world.input().touchCount(), 0);  // the finger is lifted

    // The camera moves on; the same screen point now lies 3 units further along x.
    field.camera->placement().Translate({3, 0, 0});
    EXPECT_EQ(Play("", 40), 2);  // at about 0.25 and 0.5 s after the first
    EXPECT_LT(glm::distance(mother.Waypoints.back(), Vector3(-7, 0, 12)), 0.3f);

    handler->SetNavigationActive(false);
    EXPECT_EQ(Play("", 30), 0);
}

}  // namespace
