// The fire's flicker on a real light, stepped at 50 frames a second.
#include "cinematics/light_flicker.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "tests/support/game_types.h"

namespace {

using Quillfen::Effects::LightFlicker;

// A light on one object and the flicker on another, tied together by FireLight. The numbers are
// chosen so that one 0.02 s frame is one complete flicker step, which lets a test predict the
// intensity after each frame; tests that need something slower change the fields before their
// first frame.
struct Fire {
    explicit Fire(float base) {
        light.SetIntensity(base);
        fireplace.placement().localPosition = {3, 0.5f, 2};
        flicker.FireLight = &light;
        flicker.RateDamping = 0.02f;  // a step every frame
        flicker.Strength = 50;        // each step lands on its aim (50 x 0.02 s)
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    Engine::World world{QuillfenTest::GameTypes(), std::filesystem::path()};
    Engine::GameObject& fireplace = world.CreateGameObject("Fire");
    Engine::Light& light = fireplace.AddComponent<Engine::Light>();
    LightFlicker& flicker = world.CreateGameObject("Flicker").AddComponent<LightFlicker>();
};

TEST(LightFlicker, AimsAnywhereBetweenTheBaseLessTheReductionAndTheBasePlusTheIncrease) {
    Fire fire(1);
    fire.flicker.MaxReduction = 0.5f;
    fire.flicker.MaxIncrease = 0.2f;
    // Both start outside the possible range and on the wrong side, so the first sample replaces
    // them.
    float low = 10, high = -10;
    // The range from 0.5 to 1.2 is 0.7 wide, and the checks below need a sample in the outer 0.05
    // at either end, about one in fourteen if the aims are spread evenly. Over 400 samples a miss
    // is then next to impossible.
    for (int i = 0; i < 400; ++i) {
        fire.Frames(1);
        low = std::min(low, fire.light.intensity());
        high = std::max(high, fire.light.intensity());
        EXPECT_FLOAT_EQ(fire.light.intensity(), fire.flicker.lastAim()) << "a full step lands on its aim";
    }
    EXPECT_GE(low, 0.5f);
    EXPECT_LE(high, 1.2f);
    EXPECT_LT(low, 0.55f) << "the whole range is used, down to 0.5";
    EXPECT_GT(high, 1.15f) << "and up to 1.2";
    EXPECT_FLOAT_EQ(fire.flicker.intenstity, 1) << "the base is the intensity at start";
}

TEST(LightFlicker, AWeakStrengthMovesOnlyPartOfTheWay) {
    Fire fire(1);
    // With no reduction and no increase the aim is exactly the base, 1, so nothing random is left
    // in the result.
    fire.flicker.MaxReduction = 0;
    fire.flicker.MaxIncrease = 0;
    fire.flicker.Strength = 5;  // a tenth of the way per 0.02 s step
    // The base is taken from the light at the start, so this frame has to run before the light is
    // put out; otherwise the base would be 0.
    fire.Frames(1);
    fire.light.SetIntensity(0);
    fire.Frames(1);
    // From 0 towards 1 at strength 5 for 0.02 s: 5 x 0.02 = 0.1 of the way.
    EXPECT_NEAR(fire.light.intensity(), 0.1f, 1e-5f);
}

TEST(LightFlicker, AReductionPastTheBaseNeverMakesTheLightNegative) {
    Fire fire(0.2f);
    // A base of 0.2 less 1 would reach down to -0.8 if nothing held the intensity at zero.
    fire.flicker.MaxReduction = 1;
    fire.flicker.MaxIncrease = 0;
    for (int i = 0; i < 100; ++i) {
        fire.Frames(1);
        ASSERT_GE(fire.light.intensity(), 0);
    }
}

TEST(LightFlicker, StoppingEndsItAtTheNextStepAndClearingTheStopDoesNotRestartIt) {
    Fire fire(1);
    // A step now comes every 0.1 s, or five frames, so the six frames after the stop take in at
    // least one.
    fire.flicker.RateDamping = 0.1f;
    fire.Frames(2);
    EXPECT_TRUE(fire.flicker.isFlickering);
    fire.flicker.StopFlickering = true;
    fire.Frames(6);  // past the next step, where it ends
    const float held = fire.light.intensity();
    fire.flicker.StopFlickering = false;
    // One second, ten times the step interval, so a flicker that had started again would have
    // moved the light.
    fire.Frames(50);
    EXPECT_FLOAT_EQ(fire.light.intensity(), held);
    EXPECT_TRUE(fire.flicker.isFlickering) << "never cleared";
}

TEST(LightFlicker, ARateOfNoTimeStepsOncePerFrame) {
    Fire fire(1);
    fire.flicker.RateDamping = 0;
    fire.Frames(3);  // would hang here if a wait of no time stepped again within the frame
    EXPECT_TRUE(fire.flicker.isFlickering);
}

TEST(LightFlicker, HoldsTheLightWhereItStarted) {
    Fire fire(1);
    fire.Frames(1);
    // Moves the fireplace after its starting place was taken in the first frame; the next frame
    // has to put it back.
    fire.fireplace.placement().localPosition = {9, 9, 9};
    fire.Frames(1);
    EXPECT_EQ(fire.fireplace.placement().position(), Engine::Vector3(3, 0.5f, 2));
}

}  // namespace
