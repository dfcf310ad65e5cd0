/*
 * Checks how player values drive the chromatic aberration, saturation and vignette of a shared
 * post-processing profile. The manager turns a value and its maximum into a deficit, 1 - value /
 * maximum, and writes the resulting settings to the profile when a frame is stepped. The tests
 * change the shared value objects, step one frame and read the profile back, so nothing is updated
 * until `Frames` is called.
 */
#include "survival/post_processing/post_processing_manager.h"

#include <gtest/gtest.h>

#include "tests/survival/survival_fixture.h"

namespace {

using Quillfen::PostProcessing::PostProcessingManager;
using Stats = PostProcessingManager::Stats;

const Engine::Color kStart{0.6f, 0.0f, 0.0f, 1.0f};  // empty value: red edges
const Engine::Color kEnd{0.0f, 0.0f, 0.2f, 0.4f};    // full value

// Blends each channel linearly and does not clamp `t`, so callers pass a share from 0 to 1. From
// `kEnd` to `kStart` at 0.5 it gives (0.3, 0, 0.1, 0.7).
Engine::Color Between(const Engine::Color& a, const Engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void ExpectColor(const Engine::Color& seen, const Engine::Color& expected) {
    EXPECT_NEAR(seen.r, expected.r, 1e-5f);
    EXPECT_NEAR(seen.g, expected.g, 1e-5f);
    EXPECT_NEAR(seen.b, expected.b, 1e-5f);
    EXPECT_NEAR(seen.a, expected.a, 1e-5f);
}

class PostProcessing : public ::testing::Test {
protected:
    PostProcessing() {
        // The manager leaves an inactive effect alone, so all three are switched on before a test
        // builds its manager.
        for (auto* effect : {&profile->ChromaticAberration.Active, &profile->ColorGrading.Active, &profile->Vignette.Active})
            *effect = true;
    }
    /// A manager binding every effect to `stats`, over maxima of 100.
    PostProcessingManager& Manager(Stats stats) {
        return world.Add<PostProcessingManager>("Post Processing", [&](PostProcessingManager& m) {
            m.PostProcessProfile = profile;
            m.UseChromaticAbberation = m.UseVignette = m.UseSaturation = true;
            m.ChromaticAbberationStats = m.VignetteStats = m.SaturationStats = stats;
            m.Health = health;
            m.Morale = morale;
            m.Stamina = stamina;
            // All three maxima are the same object, so a test that changes `maximum` changes it
            // for every value.
            m.MaxHealth = m.MaxMorale = m.MaxStamina = maximum;
            m.MinSaturation = -100;
            m.MaxSaturation = 0;
            m.StartVignette = kStart;
            m.EndVignette = kEnd;
        });
    }

    QuillfenTest::SurvivalWorld world;
    std::shared_ptr<Engine::PostProcessProfile> profile = std::make_shared<Engine::PostProcessProfile>();
    // The fixture and the manager share these objects, so writing to `Value` here is what the
    // manager reads in the next frame.
    std::shared_ptr<Quillfen::Data::FloatVariable> health = QuillfenTest::Value(100), morale = QuillfenTest::Value(100),
                                                   stamina = QuillfenTest::Value(100),
                                                   maximum = QuillfenTest::Value(100);
};

// Full, half, quarter and zero of each value, and a value above its maximum.
TEST_F(PostProcessing, EachEffectFollowsTheDeficitOfItsValue) {
    struct Case {
        float value;
        float intensity;   ///< Chromatic aberration and vignette intensity: the deficit.
        float saturation;  ///< Blend of MaxSaturation .. MinSaturation by the clamped deficit.
        float colorT;      ///< Share of the way from EndVignette to StartVignette.
    };
    // A value of 25 out of 100 has a deficit of 0.75, which gives a saturation of 0 - 100 x 0.75 =
    // -75 and a vignette three quarters of the way to `kStart`. At 150 the deficit is -0.5: the
    // intensities take it as it is, while saturation and colour clamp it to 0.
    const Case cases[] = {{100, 0, 0, 0},        {50, 0.5f, -50, 0.5f}, {25, 0.75f, -75, 0.75f},
                          {0, 1, -100, 1},       {150, -0.5f, 0, 0}};
    for (Stats stats : {Stats::Health, Stats::Morale, Stats::Stamina}) {
        PostProcessingManager& manager = Manager(stats);
        auto& value = stats == Stats::Health ? health : stats == Stats::Morale ? morale : stamina;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "stat " << static_cast<int>(stats) << " at " << c.value);
            // The two other values are full, so any deficit seen must come from the value the
            // effects are bound to.
            health->Value = morale->Value = stamina->Value = 100;
            value->Value = c.value;
            world.Frames(1);
            EXPECT_FLOAT_EQ(manager.StatsValue(stats), c.intensity);
            EXPECT_FLOAT_EQ(profile->ChromaticAberration.Intensity, c.intensity);
            EXPECT_FLOAT_EQ(profile->ColorGrading.Saturation, c.saturation);
            EXPECT_FLOAT_EQ(profile->Vignette.Intensity, c.intensity);
            ExpectColor(profile->Vignette.Color, Between(kEnd, kStart, c.colorT));
        }
        // The next pass creates a manager for the same profile. The old one has to go first, or
        // both would write to the same settings.
        world.world.Destroy(*manager.entity());
        world.Frames(1);
    }
}

TEST_F(PostProcessing, AValueThatGoesBackUpTakesThePictureBackWithIt) {
    Manager(Stats::Health);
    // Starts low and rises: 20 gives an intensity of 0.8 and a saturation of -80, 80 gives 0.2 and
    // -20, and 100 brings both back to 0.
    for (float value : {20.0f, 80.0f, 100.0f}) {
        health->Value = value;
        world.Frames(1);
        EXPECT_FLOAT_EQ(profile->Vignette.Intensity, 1 - value / 100) << value;
        EXPECT_FLOAT_EQ(profile->ColorGrading.Saturation, -100 * (1 - value / 100)) << value;
    }
    ExpectColor(profile->Vignette.Color, kEnd);
}

TEST_F(PostProcessing, AnEffectBoundToNoneGetsNoDeficit) {
    PostProcessingManager& manager = Manager(Stats::None);
    // With all values empty, an effect bound to any of them would show a full deficit of 1.
    health->Value = morale->Value = stamina->Value = 0;
    world.Frames(1);
    EXPECT_FLOAT_EQ(manager.StatsValue(Stats::None), 0);
    EXPECT_FLOAT_EQ(profile->ChromaticAberration.Intensity, 0);
    EXPECT_FLOAT_EQ(profile->ColorGrading.Saturation, 0);
    EXPECT_FLOAT_EQ(profile->Vignette.Intensity, 0);
    ExpectColor(profile->Vignette.Color, kEnd);
}

TEST_F(PostProcessing, UnboundEffectsTakeTheirDefaultsAndABlackVignette) {
    PostProcessingManager& manager = Manager(Stats::Health);
    // Changed after the manager was activated, so the flags and defaults must be read when the
    // frame runs.
    manager.UseChromaticAbberation = manager.UseVignette = manager.UseSaturation = false;
    manager.DefaultChromaticAbberation = 0.1f;
    manager.DefaultSaturation = 12;
    manager.DefaultVignette = 0.3f;
    // Would give a deficit of 0.9 if an effect still followed health, which is far from each of
    // the defaults.
    health->Value = 10;
    world.Frames(1);
    EXPECT_FLOAT_EQ(profile->ChromaticAberration.Intensity, 0.1f);
    EXPECT_FLOAT_EQ(profile->ColorGrading.Saturation, 12);
    EXPECT_FLOAT_EQ(profile->Vignette.Intensity, 0.3f);
    ExpectColor(profile->Vignette.Color, Engine::Color{0, 0, 0, 1});
}

// A profile without an effect keeps that effect's settings untouched; the others still follow.
TEST_F(PostProcessing, AnEffectTheProfileLacksIsLeftAlone) {
    profile->ColorGrading.Active = false;
    // Lies outside the range of -100 to 0 that the manager is set up with, so any write by it
    // would be noticed.
    profile->ColorGrading.Saturation = 33;
    Manager(Stats::Health);
    health->Value = 40;
    world.Frames(1);
    EXPECT_FLOAT_EQ(profile->ColorGrading.Saturation, 33);
    EXPECT_FLOAT_EQ(profile->Vignette.Intensity, 0.6f);
    EXPECT_FLOAT_EQ(profile->ChromaticAberration.Intensity, 0.6f);
}

// A maximum of 0 would divide by zero: the value then counts as full.
TEST_F(PostProcessing, AMaximumOfZeroCountsAsNoDeficit) {
    Manager(Stats::Health);
    // With both at 0 the share would be 0 / 0. The deficit must come out as 0, even though health
    // itself is empty.
    maximum->Value = 0;
    health->Value = 0;
    world.Frames(1);
    EXPECT_FLOAT_EQ(profile->Vignette.Intensity, 0);
    EXPECT_FLOAT_EQ(profile->ColorGrading.Saturation, 0);
}

}  // namespace
