// The sound components in a running world: emitters follow their objects,
// the listener follows its object, banks load when a scene wakes, and a
// destroyed object's sounds stop.
#include "engine/audio/sound_emitter.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/sound_bank_loader.h"
#include "engine/audio/sound_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/engine/audio/audio_fixture.h"

using namespace Engine::Audio;
using AudioTest::PeakDb;

namespace {

// A small scene with a camera that listens and a bird that emits a spatial loop from five units to
// the right. The tests move the objects and never hand the engine a pose themselves, so what they
// hear depends on world->Step carrying the transforms across.
class SoundComponentTest : public AudioTest::AudioFixture {
protected:
    void SetUp() override {
        AudioTest::WriteSound(root() / "sfx/tone.wav", AudioTest::Sine(1.0));
        // The bank is written as a file because SoundBankLoader finds it by name when its object
        // wakes; LoadBank would bypass that component.
        std::ofstream(root() / "birds.audiobank") << R"({"sounds": [{"name": "Tone", "file": "sfx/tone.wav", "loop": true, "spatial": true}],
            "events": [{"name": "Play_Tone", "actions": [{"play": "Tone"}]}]})";
        world->AddSystem(*sound);
        // As a scene is built: the fields are set before the object wakes.
        Engine::GameObject& boot = Object("Sound");
        boot.SetActive(false);
        boot.AddComponent<SoundBankLoader>().Banks = {"birds.audiobank"};
        boot.SetActive(true);
        camera = &Object("Camera");
        camera->AddComponent<SoundListener>();
        bird = &Object("Bird", {5, 0, 0});
        bird->AddComponent<SoundEmitter>();
        world->Step(0.01f);
    }
    // The world was given a reference to the engine in SetUp, so the engine is taken out before
    // the fixture lets go of either.
    void TearDown() override { world->RemoveSystem(*sound); }

    Engine::GameObject* camera = nullptr;
    Engine::GameObject* bird = nullptr;
};

TEST_F(SoundComponentTest, SoundsFollowTheirObjectAndTheListenersTurn) {
    ASSERT_NE(sound->PostEvent("Play_Tone", bird), 0u) << "the scene's bank was loaded";
    auto out = Render(0.1);
    EXPECT_EQ(PeakDb(out, 0, 0.05, 0.1), -96.3) << "the bird is to the right";
    EXPECT_NEAR(PeakDb(out, 1, 0.05, 0.1), 0, 0.05);

    // Moving the object is not enough: the Step after it must run before the render, or the old
    // position would still be heard.
    bird->placement().SetPosition({-5, 0, 0});
    world->Step(0.01f);
    out = Render(0.1);
    EXPECT_NEAR(PeakDb(out, 0, 0.05, 0.1), 0, 0.05) << "moved to the left";
    EXPECT_EQ(PeakDb(out, 1, 0.05, 0.1), -96.3);

    // The bird stays at x = -5. A half turn about the vertical axis puts that side on the
    // listener's right, so the channels swap without the emitter moving.
    camera->placement().SetEulerAngles({0, 180, 0});  // the listener turns round
    world->Step(0.01f);
    out = Render(0.1);
    EXPECT_EQ(PeakDb(out, 0, 0.05, 0.1), -96.3);
    EXPECT_NEAR(PeakDb(out, 1, 0.05, 0.1), 0, 0.05);
}

TEST_F(SoundComponentTest, ADestroyedObjectsSoundsStop) {
    bool ended = false;
    // The callback captures a local by reference, so the end has to arrive before the test
    // returns; the last Render gives it time to.
    sound->PostEvent("Play_Tone", bird, NotifyEndOfEvent, [&](const Notification& n) {
        ended = true;
        EXPECT_EQ(n.object, nullptr) << "the object is gone";
    });
    Render(0.1);
    world->Destroy(*bird);
    world->Step(0.01f);
    auto out = Render(0.1);
    EXPECT_TRUE(ended);
    // The bird was on the right, so channel 1 is the one that carried sound. The first 20 ms are
    // left out to give the stop time to take effect.
    EXPECT_EQ(PeakDb(out, 1, 0.02, 0.1), -96.3);
}

TEST_F(SoundComponentTest, NotificationsAreDeliveredDuringTheFrame) {
    AudioTest::WriteSound(root() / "sfx/blip.wav", AudioTest::Sine(0.05));
    ASSERT_TRUE(LoadBank("blip", R"({"sounds": [{"name": "Blip", "file": "sfx/blip.wav"}],
        "events": [{"name": "Play_Blip", "actions": [{"play": "Blip"}]}]})"));
    int ends = 0;
    sound->PostEvent("Play_Blip", bird, NotifyEndOfEvent, [&](const Notification&) { ++ends; });
    // Ten blocks of 480 stereo frames are 100 ms at 48 kHz, twice the length of the blip.
    // RenderOffline is called directly because it leaves the finished event's callback waiting for
    // the world's step.
    std::vector<float> block(2 * 480 * 10);
    sound->RenderOffline(block.data(), 10);
    EXPECT_EQ(ends, 0) << "not on the mixing side";
    world->Step(0.01f);
    EXPECT_EQ(ends, 1);
}

}  // namespace
