// Game parameters, states, switches and triggers set by audio actions.
#include <gtest/gtest.h>

#include "audio/actions/audio_rtpc.h"
#include "audio/actions/audio_set_state.h"
#include "audio/actions/audio_switch.h"
#include "audio/actions/audio_trigger.h"
#include "tests/audio/game_audio_fixture.h"

namespace GameAudioTest {
namespace {

using namespace Quillfen::Audio;

class AudioParameterActionsTest : public GameAudioFixture {};

TEST_F(AudioParameterActionsTest, AGameParameterIsSetGloballyOrOnTheTargetOnly) {
    // Two flags give four combinations, each with the value expected globally and the one read for
    // the object.
    struct Case {
        bool isGlobal;
        bool hasTarget;
        float expectGlobal, expectOnTarget;
    } cases[] = {
        {true, true, 7, 7},   // global ignores the target
        {true, false, 7, 7},
        {false, true, 0, 7},  // on the object only
        {false, false, 0, 0}, // no object: nothing, rather than the whole world
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "global " << c.isGlobal << " target " << c.hasTarget);
        Engine::GameObject& target = Object("Target");
        // Puts the global value back to 0, since a round that sets it globally leaves 7 behind.
        // The object is new in each round and brings no value of its own.
        ASSERT_TRUE(sound->SetGameParameter("P", 0));
        auto a = std::make_shared<AudioRTPC>();
        a->RTPC = "P";
        auto shared = Value(7);
        // Makes the action read the shared variable, so the 7 has to travel through it.
        a->Value.UseVariable = true;
        a->Value.Variable = shared;
        a->IsGlobal = c.isGlobal;
        if (c.hasTarget) a->GameObjectTarget = Slot(&target);
        a->Act(*sound);
        // Starts at -1, which no case expects, so a read that leaves it untouched can't pass.
        float global = -1, onTarget = -1;
        ASSERT_TRUE(sound->GetGameParameter("P", global));
        // An object without its own value reads the global one, which is why the global rows
        // expect 7 here too.
        ASSERT_TRUE(sound->GetGameParameter("P", onTarget, &target));
        EXPECT_EQ(global, c.expectGlobal);
        EXPECT_EQ(onTarget, c.expectOnTarget);
        world->Destroy(target);
        world->Step(0.01f);
    }
}

TEST_F(AudioParameterActionsTest, AStateChangesItsBusAsHeard) {
    // Posted without an object: the state acts on the bus the sound plays through, so the sound
    // already playing gets quieter.
    sound->PostEvent("Play_2000", nullptr);
    auto hush = std::make_shared<AudioSetState>();
    hush->State = {"Mix", "Hushed"};
    EXPECT_NEAR(ToneDb(Render(0.2), 2000, 0.05, 0.2), kToneDb, 0.2);
    hush->Act(*sound);
    // A drop of 20 dB is a tenth of the amplitude; the first 0.1 s is left out of the measurement.
    EXPECT_NEAR(ToneDb(Render(0.3), 2000, 0.1, 0.3), kToneDb - 20, 0.3);
}

TEST_F(AudioParameterActionsTest, ASwitchChoosesWhatItsObjectPlays) {
    Engine::GameObject& walker = Object("Walker");
    auto road = std::make_shared<AudioSwitch>();
    road->Switch = {"Surface", "Road"};
    road->GameObjectTarget = Slot(&walker);
    // Before the switch is set this object plays the 1700 Hz step, which makes the change to 1900
    // Hz below visible.
    sound->PostEvent("Play_Step", &walker);
    std::vector<float> heard = Render(0.3);
    EXPECT_NEAR(ToneDb(heard, 1700, 0.05, 0.25), kToneDb, 0.2);
    road->Act(*sound);
    sound->PostEvent("Play_Step", &walker);
    heard = Render(0.3);
    EXPECT_NEAR(ToneDb(heard, 1900, 0.05, 0.25), kToneDb, 0.2);
    // The old tone must be absent as well, or both variants playing together would pass.
    EXPECT_LT(ToneDb(heard, 1700, 0.05, 0.25), -60);
}

TEST_F(AudioParameterActionsTest, ATriggerPlaysItsStinger) {
    Engine::GameObject& source = Object("Source");
    auto sting = std::make_shared<AudioTrigger>();
    sting->Trigger = "Sting";
    sting->GameObjectTarget = Slot(&source);
    // No event is posted here, so the tone heard can come from the trigger alone.
    sting->Act(*sound);
    EXPECT_NEAR(ToneDb(Render(0.3), 1300, 0.05, 0.25), kToneDb, 0.2);
}

}  // namespace
}  // namespace GameAudioTest
