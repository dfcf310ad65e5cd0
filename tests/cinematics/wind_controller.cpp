// The wind's level following the shared value, stepped at 50 frames a second.
#include "cinematics/wind_controller.h"

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tests/support/game_types.h"

namespace {

using Quillfen::Effects::WindController;

struct Wind {
    explicit Wind(float strength) {
        controller.WindZone = &zone;
        // The test keeps its own pointer to this variable and changes the wind by writing to its
        // Value.
        controller.WindScaledRTPC = level;
        controller.MinLeafForce = 0.2f;
        controller.MaxLeafForce = 1.4f;
        controller.Strength = strength;
    }
    float Frame() {
        world.Step(0.02f);
        return zone.Main;
    }
    std::shared_ptr<Quillfen::Data::FloatVariable> level = std::make_shared<Quillfen::Data::FloatVariable>();
    Engine::World world{QuillfenTest::GameTypes(), std::filesystem::path()};
    Engine::WindZone& zone = world.CreateGameObject("Wind").AddComponent<Engine::WindZone>();
    WindController& controller = world.CreateGameObject("Weather").AddComponent<WindController>();
};

TEST(WindController, WithNoInertiaTheWindJumpsWithTheLevel) {
    Wind wind(0);
    EXPECT_FLOAT_EQ(wind.Frame(), 0.2f) << "level 0: the least force";
    wind.level->Value = 1;
    EXPECT_FLOAT_EQ(wind.Frame(), 1.4f) << "level 1 at once: the most force";
}

TEST(WindController, InertiaEasesTheLevelTowardsTheSharedValue) {
    Wind wind(25);  // half of the way stays behind each 0.02 s frame
    wind.level->Value = 1;
    // The distance to 1 halves with each frame, since 25 x 0.02 = 0.5 of it remains. The forces
    // are 0.8, 1.1 and 1.25.
    for (float expected : {0.5f, 0.75f, 0.875f}) {
        wind.Frame();
        EXPECT_NEAR(wind.controller.windIntensity, expected, 1e-5f);
        EXPECT_NEAR(wind.zone.Main, 0.2f + 1.2f * expected, 1e-5f);
    }
}

TEST(WindController, InertiaOfAWholeFrameOrMoreFreezesTheWind) {
    // 100 x 0.02 = 2, more than the whole distance, so the level stays at 0 and the force at 0.2.
    Wind wind(100);
    wind.level->Value = 1;
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(wind.Frame(), 0.2f);
}

TEST(WindController, LevelsOutsideZeroToOneMakeNoDifference) {
    Wind wind(0);
    // Unlimited, level 3 would give 0.2 + 1.2 x 3 = 3.8, and -2 would give -2.2.
    wind.level->Value = 3;
    EXPECT_FLOAT_EQ(wind.Frame(), 1.4f);
    wind.level->Value = -2;
    EXPECT_FLOAT_EQ(wind.Frame(), 0.2f);
}

}  // namespace
