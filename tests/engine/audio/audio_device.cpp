// SDL's audio device (the dummy driver here): the mixer runs on SDL's thread
// and notifications still arrive on this one; without a device the engine
// says so once and stays silent.
#include "engine/audio/audio_device.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/engine/audio/audio_fixture.h"

using namespace Engine::Audio;

namespace {

class AudioDeviceTest : public AudioTest::AudioFixture {
protected:
    void SetUp() override {
        AudioTest::WriteSound(root() / "sfx/blip.wav", AudioTest::Sine(0.1), {{0.05, "Mid"}});
        ASSERT_TRUE(LoadBank("device", R"({"sounds": [{"name": "Blip", "file": "sfx/blip.wav"}],
            "events": [{"name": "Play_Blip", "actions": [{"play": "Blip"}]}]})"));
    }
    void TearDown() override { sound->CloseDevice(); }
};

TEST_F(AudioDeviceTest, TheDevicesThreadMixesAndNotificationsArriveHere) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(sound->OpenDevice());
    EXPECT_TRUE(sound->HasDevice());
    const std::thread::id here = std::this_thread::get_id();
    std::vector<std::string> heard;
    sound->PostEvent("Play_Blip", nullptr, NotifyMarker | NotifyEndOfEvent, [&](const Notification& n) {
        EXPECT_EQ(std::this_thread::get_id(), here);
        heard.emplace_back(n.type == NotificationType::Marker ? std::string(n.label) : "end");
    });
    // Wait for the device's thread to get through the sound; the bound only
    // keeps a broken driver from hanging the test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (heard.size() < 2 && std::chrono::steady_clock::now() < giveUp) {
        sound->DeliverNotifications();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"Mid", "end"}));
    EXPECT_GE(sound->RenderedFrames(), 4800u) << "the whole 0.1 s sound was mixed";

    std::vector<float> block(2 * 480, 1.0f);
    sound->RenderOffline(block.data(), 1);
    EXPECT_EQ(block[0], 1.0f) << "no offline mixing while the device plays";
}

TEST_F(AudioDeviceTest, WithoutADeviceTheEngineSaysSoOnceAndStaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine::CapturingLogSink log;
    EXPECT_EQ(sound->OpenDevice().code(), Engine::ErrorCode::Unsupported);
    EXPECT_EQ(sound->OpenDevice().code(), Engine::ErrorCode::Unsupported);
    int said = 0;
    for (const auto& e : log.Entries()) said += e.message.find("the game runs silently") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_FALSE(sound->HasDevice());
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    // The offline path keeps the game's notifications coming.
    bool ended = false;
    sound->PostEvent("Play_Blip", nullptr, NotifyEndOfEvent, [&](const Notification&) { ended = true; });
    sound->RenderOfflineFor(0.05);
    EXPECT_FALSE(ended);
    sound->RenderOfflineFor(0.06);
    EXPECT_TRUE(ended);
}

}  // namespace
