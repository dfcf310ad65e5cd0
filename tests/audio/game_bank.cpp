// The game's own bank: it loads without a complaint, what the game posts
// sounds at a calm level, never near full scale, and the countryside's beds
// run longer than a minute of play before they come round again.
#include <gtest/gtest.h>

#include <sndfile.h>

#include "engine/audio/register_types.h"
#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"
#include "tests/engine/audio/audio_fixture.h"

namespace GameAudioTest {
namespace {

// Works on the content directory of the source tree. The engine is not added to the world, so
// Render advances sound alone.
class GameBankTest : public ::testing::Test {
protected:
    GameBankTest() : world(types, std::filesystem::path(QF_SOURCE_DIR) / "content") {
        Engine::Audio::RegisterAudioTypes(types);
        Engine::Audio::RegisterAudioLoaders(world.assets());
    }
    std::vector<float> Render(double seconds) {
        std::vector<float> out;
        sound.RenderOfflineFor(seconds, &out);
        return out;
    }
    // Declared first, so it is there before the world and the engine are built and outlives both.
    Engine::CapturingLogSink log;
    Engine::TypeRegistry types;
    Engine::World world;
    Engine::Audio::SoundEngine sound;
};

TEST_F(GameBankTest, LoadsWithoutAComplaint) {
    ASSERT_TRUE(sound.LoadBank(world.assets(), "audio/Game.audiobank"));
    // Any entry fails the test, whatever its severity, and each is reported separately so one run
    // lists them all.
    for (const Engine::LogEntry& e : log.Entries()) ADD_FAILURE() << e.message;
}

// Each cue alone, at the level the game plays it (a mix about -16 LUFS): heard,
// and with room left under full scale for the rest of the mix.
TEST_F(GameBankTest, EveryCueIsHeardAtACalmLevel) {
    ASSERT_TRUE(sound.LoadBank(world.assets(), "audio/Game.audiobank"));
    struct Cue {
        const char* event;
        double seconds, loudestDb, quietestDb;  // the peak must fall between
    } cues[] = {
        {"Play_Footstep", 0.4, -3, -22},      {"Play_UIClick", 0.2, -8, -22},       {"Play_BagAdded", 1.0, -3, -22},
        {"Play_BagFull", 1.1, -3, -22},       {"Play_BagTooHeavy", 1.2, -3, -22},   {"Play_BagDropped", 0.8, -3, -22},
        {"Play_MomLowHealth", 4.0, -3, -22},  {"Play_Welcome", 3.3, -3, -16},       {"Play_Speech3", 3.9, -3, -22},
        {"Play_SpeechEnd", 0.5, -4, -28},     {"Play_Ambience", 8.0, -3, -28},      {"Play_Music", 8.0, -3, -28},
    };
    for (const Cue& c : cues) {
        SCOPED_TRACE(c.event);
        ASSERT_NE(sound.PostEvent(c.event, nullptr), 0u);
        const std::vector<float> heard = Render(c.seconds);
        const double peak = std::max(AudioTest::PeakDb(heard, 0, 0, c.seconds), AudioTest::PeakDb(heard, 1, 0, c.seconds));
        EXPECT_LT(peak, c.loudestDb);
        EXPECT_GT(peak, c.quietestDb);
        sound.StopAll();
        Render(0.1);
    }
}

TEST(AmbienceBeds, EachRunsLongerThanAMinuteBeforeItLoops) {
    for (const char* bed : {"amb_wind", "amb_birds", "amb_insects", "amb_village"}) {
        const std::string file = std::string(QF_SOURCE_DIR) + "/content/audio/" + bed + ".ogg";
        SF_INFO info{};
        SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
        ASSERT_NE(f, nullptr) << file;
        sf_close(f);
        EXPECT_GT(static_cast<double>(info.frames) / info.samplerate, 60.0) << bed;
    }
}

}  // namespace
}  // namespace GameAudioTest
