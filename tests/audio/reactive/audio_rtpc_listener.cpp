// A game parameter read back into a shared value, scaled three ways.
#include "audio/reactive/audio_rtpc_listener.h"

#include <gtest/gtest.h>

#include "tests/audio/game_audio_fixture.h"

namespace GameAudioTest {
namespace {

using Quillfen::Audio::AudioRTPCListener;
using Scaling = AudioRTPCListener::ScalingMethod;

class AudioRTPCListenerTest : public GameAudioFixture {};

// The level is scaled first, then multiplied, then added to. Logarithmic: -6 dB gives 10^(-6/20) =
// 0.50119. Linear: -48.15 lies halfway along -96.3..0, so 0.5 * 4 + 1 = 3.
TEST_F(AudioRTPCListenerTest, ALevelIsScaledByTheChosenMethod) {
    struct Case {
        Scaling scaling;
        float multiply, add, level, expected;
    } cases[] = {
        {Scaling::LogarithmicScale, 0, 0, -6, 0},             // the defaults write 0
        {Scaling::LogarithmicScale, 1, 0, -6, 0.50119f},      // −6 dB is about half the amplitude
        {Scaling::LogarithmicScale, 2, 0.5f, 0, 2.5f},
        {Scaling::UseDBFSValueFromWwise, 1, 10, -6, 4},
        {Scaling::UseDBFSValueFromWwise, -0.5f, 0, -20, 10},
        {Scaling::LinearScale, 1, 0, -96.29f, 0.0001f},       // the default ranges: −96.3..0 onto 0..1
        {Scaling::LinearScale, 1, 0, 0, 1},
        {Scaling::LinearScale, 4, 1, -48.15f, 3},             // then the multiplier and the addend
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.scaling) << " level " << c.level);
        // No case expects -1, so a listener that writes nothing fails, even where 0 is expected.
        auto shared = Value(-1);
        Add<AudioRTPCListener>("Listener", [&](AudioRTPCListener& l) {
            l.wwiseRTPC = "Level";
            l.ScaledRTPCValue = shared;
            l.Scaling = c.scaling;
            l.MultiplyRTPCValueBy = c.multiply;
            l.AddToRTPCValues = c.add;
        });
        ASSERT_TRUE(sound->SetGameParameter("Level", c.level));
        Frame();
        EXPECT_NEAR(shared->Value, c.expected, 2e-4);
        // The old listener goes before the next case adds another under the same name, so Find and
        // the parameter serve one listener at a time.
        world->Destroy(*world->Find("Listener"));
        Frame();
    }
}

// The limit itself does not count as a reaction: -40 leaves the value as -60 does. The monitor
// field still follows the incoming level.
TEST_F(AudioRTPCListenerTest, LevelsAtOrBelowTheReactionLevelLeaveTheValue) {
    auto shared = Value(0.25f);
    AudioRTPCListener& l = Add<AudioRTPCListener>("Listener", [&](AudioRTPCListener& l) {
        l.wwiseRTPC = "Level";
        l.ScaledRTPCValue = shared;
        l.MultiplyRTPCValueBy = 1;
        l.MinLevelForReaction = -40;
    });
    for (float level : {-40.0f, -60.0f, -100.0f}) {
        ASSERT_TRUE(sound->SetGameParameter("Level", level));
        Frame();
        EXPECT_EQ(shared->Value, 0.25f) << level;
        EXPECT_EQ(l.monitorIncomingRTPCValue, level);
    }
    // Level 0 passes the limit of -40, but (0 - 0) / (0 - 0) is not a number and must not reach
    // the shared value.
    l.originalStart = l.originalEnd = 0;  // an empty range scales to no number
    l.Scaling = Scaling::LinearScale;
    ASSERT_TRUE(sound->SetGameParameter("Level", 0));
    Frame();
    EXPECT_EQ(shared->Value, 0.25f);
    // With this method a level of 0 would write 0, so the unchanged 0.25 shows that the flag stops
    // the write.
    l.UpdateRtpcValue = false;
    l.Scaling = Scaling::UseDBFSValueFromWwise;
    ASSERT_TRUE(sound->SetGameParameter("Level", 0));
    Frame();
    EXPECT_EQ(shared->Value, 0.25f);
}

// Scaling stays at its default, and 0.5 fits the logarithmic method: the linear one would give
// about 0.94. The meter reads the peak of the sine; its RMS would be near -9 dB.
TEST_F(AudioRTPCListenerTest, ABusMeterOfAHalfScaleSineReadsAsHalfAmplitude) {
    auto shared = Value(0);
    AudioRTPCListener& l = Add<AudioRTPCListener>("Listener", [&](AudioRTPCListener& l) {
        l.wwiseRTPC = "EffectsMeter";
        l.ScaledRTPCValue = shared;
        l.MultiplyRTPCValueBy = 1;
    });
    sound->PostEvent("Play_1700", nullptr);
    // Several frames give the meter time to settle and let the listener copy it.
    Frames(0.2);
    EXPECT_NEAR(l.monitorIncomingRTPCValue, kToneDb, 0.1);
    EXPECT_NEAR(shared->Value, 0.5, 0.01);
}

}  // namespace
}  // namespace GameAudioTest
