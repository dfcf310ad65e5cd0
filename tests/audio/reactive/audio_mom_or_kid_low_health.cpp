// Low-health sounds and states of mother and child.
#include "audio/reactive/audio_mom_or_kid_low_health.h"

#include <gtest/gtest.h>

#include "tests/audio/game_audio_fixture.h"

namespace GameAudioTest {
namespace {

using Quillfen::Audio::AudioMomOrKidLowHealth;

// Mother's sound is a 1000 Hz loop, the child's 1500 Hz, both on the voice bus
// that the low state turns down by 12 dB.
class LowHealthTest : public GameAudioFixture {
protected:
    LowHealthTest() {
        low = &Add<AudioMomOrKidLowHealth>("LowHealth", [&](AudioMomOrKidLowHealth& c) {
            c.momLowHealthEvent = "Play_1000";
            c.kidLowHealthEvent = "Play_1500";
            c.lowHealthState = {"Health", "Low"};
            c.normalHealthState = {"Health", "Normal"};
            c.momHealth = mom;
            c.kidHealth = kid;
        });
    }
    std::shared_ptr<Quillfen::Data::FloatVariable> mom = Value(25), kid = Value(80);
    AudioMomOrKidLowHealth* low = nullptr;
};

TEST_F(LowHealthTest, FallingBelowTheThresholdPostsOnceAndRecoveringFadesOverASecond) {
    EXPECT_LT(ToneDb(Frames(0.2), 1000, 0, 0.2), -80);
    mom->Value = 19;
    const std::vector<float> low1 = Frames(0.5);
    // Posted once: a second post would add up to +6 dB.
    EXPECT_NEAR(ToneDb(low1, 1000, 0.1, 0.5), kToneDb, 0.2);
    EXPECT_TRUE(low->momLowHealthSoundPlaying);
    EXPECT_TRUE(low->momHealthIsLow);

    mom->Value = 20;  // not below the threshold any more
    const std::vector<float> fading = Frames(1.2);
    EXPECT_NEAR(ToneDb(fading, 1000, 0.49, 0.51), kToneDb - 6.02, 0.6);
    EXPECT_LT(ToneDb(fading, 1000, 1.1, 1.2), -80);
    EXPECT_FALSE(low->momLowHealthSoundPlaying);

    mom->Value = 10;  // a new low phase posts again
    EXPECT_NEAR(ToneDb(Frames(0.4), 1000, 0.1, 0.4), kToneDb, 0.2);
}

TEST_F(LowHealthTest, TheLowStateHoldsWhileBothAreLowAndTheNormalOneWhileNeitherIs) {
    struct Step {
        float mom, kid;
        double expectKidDb;  // the child's sound, heard through the voice bus
    } steps[] = {
        {50, 10, kToneDb},       // only the child low: the state stays normal
        {10, 10, kToneDb - 12},  // both low: low state
        {50, 10, kToneDb - 12},  // one recovers: the state stays as it was
        {50, 50, -200},          // neither: normal state, and the sound fades out
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "mother " << s.mom << " child " << s.kid);
        mom->Value = s.mom;
        kid->Value = s.kid;
        const std::vector<float> heard = Frames(1.4);
        if (s.expectKidDb < -100) EXPECT_LT(ToneDb(heard, 1500, 1.2, 1.4), -80);
        else EXPECT_NEAR(ToneDb(heard, 1500, 1.2, 1.4), s.expectKidDb, 0.3);
        EXPECT_EQ(low->momHealthIsLow, s.mom < 20);
        EXPECT_EQ(low->kidHealthIsLow, s.kid < 20);
    }
}

}  // namespace
}  // namespace GameAudioTest
