// Banks read on a worker thread while the first frames run: the calls made
// before a bank is in wait for it and are made in order when it arrives, with
// the PlayingIds handed out at once; a call on an object destroyed meanwhile
// is dropped; a bank that cannot be read is refused at once or logged.
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/sound_bank_loader.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "tests/engine/audio/audio_fixture.h"

using namespace Engine::Audio;
using AudioTest::PeakDb;

namespace {

// Turned on through the fixture's constructor, so the setting is in force before a test names its
// first bank.
SoundEngineSettings InTheBackground() {
    SoundEngineSettings s;
    s.backgroundBanks = true;
    return s;
}

// The engine is a system of the world here: stepping frames is what lets a bank read on the worker
// come in, so tests step first and render afterwards.
class BackgroundBankTest : public AudioTest::AudioFixture {
protected:
    BackgroundBankTest() : AudioFixture(InTheBackground()) {}
    void SetUp() override {
        AudioTest::WriteSound(root() / "sfx/tone.wav", AudioTest::Sine(1.0));
        // One bank serves several checks: Tone is full scale (0 dBFS), and Tense takes 6 dB off
        // the effects bus, so a measured -6 proves both the post and the state change. Broken
        // names a file that is never written.
        std::ofstream(root() / "scene.audiobank") << R"({
            "states": [{"group": "Mood", "states": ["Calm", "Tense"], "effects": [{"state": "Tense", "bus": "effects", "volumeDb": -6}]}],
            "sounds": [{"name": "Tone", "file": "sfx/tone.wav", "loop": true},
                       {"name": "Broken", "file": "sfx/gone.wav"}],
            "events": [{"name": "Play_Tone", "actions": [{"play": "Tone"}]}]})";
        world->AddSystem(*sound);
    }
    // The fixture declares sound after world, so by member order the engine is destroyed first;
    // taking it out here keeps the world from holding a dead system.
    void TearDown() override { world->RemoveSystem(*sound); }

    /// Wakes an object whose SoundBankLoader names the scene's bank, as a scene load does.
    void WakeTheScenesLoader() {
        Engine::GameObject& boot = Object("Sound");
        // Switched off while the component is added, so that Banks is filled in before
        // SetActive(true) wakes the loader.
        boot.SetActive(false);
        boot.AddComponent<SoundBankLoader>().Banks = {"scene.audiobank"};
        boot.SetActive(true);
    }
    /// Steps frames until the banks are in; false after ten seconds.
    bool StepUntilLoaded() {
        // 2000 rounds of 5 ms make the ten seconds. The sleep gives the worker real time; the step
        // only moves game time.
        for (int i = 0; i < 2000 && sound->LoadingBanks(); ++i) {
            world->Step(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One more frame with the bank already in, before the caller renders.
        world->Step(0.01f);
        return !sound->LoadingBanks();
    }
};

TEST_F(BackgroundBankTest, CallsMadeBeforeTheBankIsInWaitAndAreMadeInOrderWhenItArrives) {
    Engine::CapturingLogSink log;
    WakeTheScenesLoader();
    ASSERT_TRUE(sound->LoadingBanks()) << "the loader asked for the bank in the background";
    std::vector<Notification> heard;
    const PlayingId playing = sound->PostEvent("Play_Tone", nullptr, NotifyEndOfEvent, [&](const Notification& n) { heard.push_back(n); });
    EXPECT_NE(playing, 0u) << "a waiting post has its id at once";
    EXPECT_TRUE(sound->SetState("Mood", "Tense"));
    // The streamed text is evaluated only when the check fails, so front() is reached only when
    // there is an entry.
    EXPECT_TRUE(log.Entries().empty()) << "nothing is unknown while the bank is read: " << log.Entries().front().message;

    ASSERT_TRUE(StepUntilLoaded());
    auto out = Render(0.2);
    EXPECT_NEAR(PeakDb(out, 0, 0.1, 0.2), -6, 0.1) << "the post played, under the state set after it";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "scene.audiobank: sound 'Broken', field 'file': 'sfx/gone.wav' file not found"))
        << "the bank's broken entry is told on the main thread when it arrives";

    // Stopping by the early id and then rendering lets the post end; Render delivers the
    // notification that the next lines count.
    sound->StopPlaying(playing);
    Render(0.05);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].playingId, playing) << "the id handed out is the post's";

    // Drops the error about Broken, so that whatever is logged from here on would come from the
    // second load.
    log.Clear();
    EXPECT_TRUE(sound->LoadBank(world->assets(), "scene.audiobank"));
    EXPECT_TRUE(log.Entries().empty()) << "a bank read in the background is not read again";
}

TEST_F(BackgroundBankTest, ACallOnAnObjectDestroyedWhileItWaitsIsDropped) {
    WakeTheScenesLoader();
    Engine::GameObject& bird = Object("Bird");
    sound->PostEvent("Play_Tone", &bird);
    world->Destroy(bird);
    world->Step(0.01f);
    ASSERT_TRUE(StepUntilLoaded());
    auto out = Render(0.2);
    // -96.3 is the floor of PeakDb, so the exact match means silence from the first sample on.
    EXPECT_EQ(PeakDb(out, 0, 0, 0.2), -96.3);
}

TEST_F(BackgroundBankTest, ABankThatCannotBeReadIsRefusedAtOnceOrToldWhenItWouldHaveArrived) {
    Engine::CapturingLogSink log;
    const struct {
        const char* path;
        Engine::ErrorCode code;
        const char* message;
    } refused[] = {{"absent.audiobank", Engine::ErrorCode::NotFound, "absent.audiobank: asset not found"},
                   {"../scene.audiobank", Engine::ErrorCode::BadContent,
                    "../scene.audiobank: the path climbs out of the content folder"}};
    for (const auto& c : refused) {
        // A missing file and a path that climbs out are found without reading any content, so the
        // returned status carries the error and no load is left pending.
        const Engine::Status s = sound->LoadBankInBackground(world->assets(), c.path);
        EXPECT_EQ(s.code(), c.code) << c.path;
        EXPECT_EQ(s.error(), c.message);
    }
    EXPECT_FALSE(sound->LoadingBanks());
    std::ofstream(root() / "broken.audiobank") << "{ not json";
    // The file exists, so the request is accepted; that its text is no JSON shows only in the log,
    // once loading is over.
    ASSERT_TRUE(sound->LoadBankInBackground(world->assets(), "broken.audiobank"));
    ASSERT_TRUE(StepUntilLoaded());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "broken.audiobank: not valid JSON"));
}

}  // namespace
