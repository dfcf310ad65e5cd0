// Listening to the game: a minute of the shipped scene with the mother walking,
// mixed offline by the program's own sound module and measured as a listener
// would judge it, through the program replaying recorded taps and through the
// in-process run (which can also read the buses' meters).
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/app_run.h"
#include "core/events/game_event.h"
#include "engine/audio/sound_engine.h"
#include "engine/render/camera.h"
#include "engine/storage/settings_store.h"
#include "tests/support/game_types.h"
#include "tests/e2e/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

struct Mix {
    std::vector<float> samples;  ///< Interleaved stereo at 48 kHz.
};

Mix ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    Mix m;
    if (bytes.size() < 44) return m;
    m.samples.resize((bytes.size() - 44) / sizeof(float));
    std::memcpy(m.samples.data(), bytes.data() + 44, m.samples.size() * sizeof(float));
    return m;
}

double Db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

/// Peak and RMS (dBFS) over [from, to) seconds of both channels.
std::pair<double, double> Level(const Mix& m, double from, double to) {
    const auto a = static_cast<std::size_t>(from * 48000) * 2, b = std::min(m.samples.size(), static_cast<std::size_t>(to * 48000) * 2);
    double peak = 0, sum = 0;
    for (std::size_t i = a; i < b; ++i) {
        peak = std::max(peak, static_cast<double>(std::fabs(m.samples[i])));
        sum += static_cast<double>(m.samples[i]) * m.samples[i];
    }
    return {Db(peak), Db(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, b - a))))};
}

TEST(GameSound, AMinuteOfWalkingSoundsCalmWithTheCountrysideAndHerSteps) {
    QuillfenTest::TempDir dir{"sound"};
    const std::filesystem::path wav = dir.path() / "game.wav";
    float loudestSteps = -96.3f, quietestAmbience = 0;
    {
        QuillfenTest::GameRun run(QuillfenTest::ShippedContent(), "Game", {}, {}, wav.string());
        auto* sound = run.world().GetSystem<Engine::Audio::SoundEngine>();
        ASSERT_NE(sound, nullptr);
        // A walk round the meadow: a tap every ten seconds at the next point.
        const Engine::Vector3 route[] = {{-8, 0, -6}, {4, 0, -14}, {12, 0, 2}, {-2, 0, 6}, {-10, 0, -2}, {2, 0, 0}};
        for (const Engine::Vector3& point : route) {
            const Engine::Vector3 onScreen = Engine::Camera::Main(run.world())->ToScreen(point);
            run.Tap({onScreen.x, onScreen.y});
            for (int f = 0; f < 600; ++f) {
                run.Frame();
                if (run.world().time().framesBegun() > 360) { // after the ambience has faded in
                    loudestSteps = std::max(loudestSteps, sound->BusLevel("effects"));
                    quietestAmbience = std::min(quietestAmbience, sound->BusLevel("ambience"));
                }
            }
        }
        EXPECT_EQ(run.Errors(), std::vector<std::string>{});
    }
    const Mix mix = ReadWav(wav);
    ASSERT_GE(mix.samples.size(), static_cast<std::size_t>(59.9 * 48000 * 2));
    const auto [peak, rms] = Level(mix, 0, 60);
    const auto [bedPeak, bedRms] = Level(mix, 8, 60);
    std::printf("the minute: peak %.1f dBFS, RMS %.1f dBFS; from 8 s: RMS %.1f dBFS; steps up to %.1f dBFS, "
                "ambience never below %.1f dBFS\n", peak, rms, bedRms, loudestSteps, quietestAmbience);
    EXPECT_LT(peak, -1.0);               // no clipping, headroom kept
    EXPECT_GT(bedRms, -45.0);            // the countryside is there all along
    EXPECT_GT(quietestAmbience, -50.0);
    EXPECT_GT(loudestSteps, -40.0);      // her steps are heard
}

// The program itself, headless, replaying recorded taps that walk the mother
// round the meadow for a minute (the screen points of the default 1280 × 720
// view), writing its sound with --audio-out.
TEST(GameSound, TheProgramReplayingAWalkWritesAMinuteWithHeadroom) {
    QuillfenTest::TempDir dir{"program"};
    const std::filesystem::path recording = dir.path() / "walk.jsonl", wav = dir.path() / "walk.wav";
    {
        std::ofstream out(recording);
        const float taps[][2] = {{389, 336}, {192, 145}, {820, 95}, {774, 311}, {488, 369}, {640, 238}};
        for (int k = 0; k < 6; ++k)
            for (int d = 0; d < 3; ++d)
                out << "{\"frame\": " << 10 + 600 * k + d << ", \"touches\": [{\"id\": 0, \"x\": " << taps[k][0]
                    << ", \"y\": " << taps[k][1] << ", \"dx\": 0, \"dy\": 0, \"phase\": \""
                    << (d == 0 ? "Began" : d == 1 ? "Stationary" : "Ended") << "\"}]}\n";
    }
    Engine::SettingsStore::UseDataDirectory(dir.path());
    Engine::AppOptions options;
    options.content = QuillfenTest::ShippedContent().string();
    options.scene = "Game";
    options.headless = true;
    options.frames = 3600;
    options.dt = 1.0f / 60;
    options.replay = recording.string();
    options.audioOut = wav.string();
    Engine::AppServices services;
    Engine::AddPlatformModules(services);
    std::ostringstream errors;
    ASSERT_EQ(Engine::RunApp(options, QuillfenTest::GameTypes(), services, errors), Engine::kExitOk) << errors.str();

    const Mix mix = ReadWav(wav);
    ASSERT_GE(mix.samples.size(), static_cast<std::size_t>(59.9 * 48000 * 2));
    const auto [peak, rms] = Level(mix, 0, 60);
    std::printf("the program's minute: peak %.1f dBFS, RMS %.1f dBFS\n", peak, rms);
    EXPECT_LT(peak, -1.0);
    for (double from = 5; from < 60; from += 5) EXPECT_GT(Level(mix, from, from + 5).second, -45.0) << from;
}

TEST(GameSound, TheScenesEventsAreHeardOnTheirBuses) {
    struct Cue {
        const char* event;  ///< Game event asset raised.
        const char* bus;    ///< Where its sound plays.
    } cues[] = {
        {"assets/game/BagChanged.asset", "interface"},
        {"assets/game/BagFull.asset", "interface"},
        {"assets/game/BagTooHeavy.asset", "interface"},
        {"assets/audio/UIClicked.asset", "interface"},
        {"assets/game/Died.asset", "music"},
    };
    for (const Cue& c : cues) {
        SCOPED_TRACE(c.event);
        QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
        auto* sound = run.world().GetSystem<Engine::Audio::SoundEngine>();
        ASSERT_NE(sound, nullptr);
        run.Frames(240);  // the welcome sting has passed; nobody walks
        float before = -96.3f, after = -96.3f;
        for (int f = 0; f < 20; ++f) {
            run.Frame();
            before = std::max(before, sound->BusLevel(c.bus));
        }
        auto event = run.world().assets().Load<Quillfen::Events::GameEvent>(c.event);
        ASSERT_TRUE(event);
        event->Raise();
        for (int f = 0; f < 20; ++f) {
            run.Frame();
            after = std::max(after, sound->BusLevel(c.bus));
        }
        EXPECT_GT(after, -30.0f);
        EXPECT_GT(after, before + 6);
    }
}

}  // namespace
