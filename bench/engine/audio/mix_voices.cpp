// 64 simultaneous 3D voices, each low-passed, attenuated and panned from its
// own emitter, mixed one 10 ms block at a time; beside it the plain loop that
// only sums the same samples into a stereo block. Goal: at most twice the
// plain loop, and under 5% of one core (0.5 ms per 10 ms block).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include <sndfile.h>

#include "engine/audio/register_types.h"
#include "engine/audio/sound_engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "tests/support/temp_dir.h"

using namespace Engine;
using namespace Engine::Audio;

namespace {

constexpr int kVoices = 64;
constexpr int kSounds = 8;
constexpr int kFrames = 48000 * 2;  // two seconds each, looping
// At 48,000 frames a second, 480 frames last 10 ms. ReportCoreShare divides by that duration as a
// literal 0.010, so the two must change together.
constexpr int kBlock = 480;

// Eight mono loops: sines of different pitches with a little noise.
std::vector<std::vector<float>> MakeSounds() {
    std::vector<std::vector<float>> sounds(kSounds, std::vector<float>(kFrames));
    std::uint32_t seed = 1;
    for (int s = 0; s < kSounds; ++s)
        for (int i = 0; i < kFrames; ++i) {
            // A linear congruential generator whose unsigned arithmetic wraps at 32 bits. The
            // fixed starting seed gives both benchmarks the same samples.
            seed = seed * 1664525u + 1013904223u;
            // Dropping the low 8 bits leaves a 24-bit number, which a float holds exactly.
            // Dividing by 2^24 gives a value from 0 up to but not including 1, and the subtraction
            // centres it on zero.
            const float noise = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
            // Pitches run from 220 Hz to 605 Hz in steps of 55. Each makes a whole number of
            // cycles in two seconds, 440 for the lowest, so the sine has no jump where the loop
            // restarts.
            sounds[s][i] = 0.2f * std::sin(6.2831853f * (220.0f + 55.0f * s) * i / 48000.0f) + 0.02f * noise;
        }
    return sounds;
}

// Share of one core that mixing in real time takes: time per block over the block's 10 ms.
void ReportCoreShare(benchmark::State& state, std::chrono::steady_clock::time_point start) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // If 1,000 blocks take 0.5 s, one block takes 0.0005 s, which is 5 percent of its 10 ms.
    state.counters["core_percent"] = seconds / static_cast<double>(state.iterations()) / 0.010 * 100.0;
}

struct Scene {
    // Members are destroyed in reverse order, so the sound engine goes first, then the world, then
    // the types, and the directory holding their files goes last.
    QuillfenTest::TempDir dir{"bench-audio"};
    TypeRegistry types;
    std::unique_ptr<World> world;
    std::unique_ptr<SoundEngine> sound;
    // Two floats per frame, one for each stereo channel.
    std::vector<float> block = std::vector<float>(kBlock * 2);

    Scene() {
        const auto sounds = MakeSounds();
        std::string entries;
        for (int s = 0; s < kSounds; ++s) {
            const std::string file = "sfx/loop" + std::to_string(s) + ".wav";
            std::filesystem::create_directories(dir.path() / "sfx");
            SF_INFO info{};
            info.samplerate = 48000;
            info.channels = 1;
            info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
            SNDFILE* f = sf_open((dir.path() / file).string().c_str(), SFM_WRITE, &info);
            sf_writef_float(f, sounds[s].data(), kFrames);
            sf_close(f);
            entries += std::string(s ? "," : "") + R"({"name": "Loop)" + std::to_string(s) + R"(", "file": ")" + file +
                       R"(", "loop": true, "attenuation": "Field", "lowPassHz": )" + std::to_string(3000 + 1000 * s) + "}";
        }
        std::ofstream(dir.path() / "bench.audiobank")
            << R"({"attenuations": [{"name": "Field", "volumeDb": [[1, 0], [40, -30]], "lowPassHz": [[0, 16000], [40, 1500]]}],
                  "sounds": [)" << entries << R"(], "events": [)";
        {
            // The temporary stream above is closed at the end of its statement, so its text is
            // already in the file when this one opens it to append the events and the closing
            // brackets.
            std::ofstream bank(dir.path() / "bench.audiobank", std::ios::app);
            for (int s = 0; s < kSounds; ++s)
                bank << (s ? "," : "") << R"({"name": "Play)" << s << R"(", "actions": [{"play": "Loop)" << s << R"("}]})";
            bank << "]}";
        }
        world = std::make_unique<World>(types, dir.path());
        // The bank is loaded through the world's assets, so the audio loaders have to be
        // registered before LoadBank.
        RegisterAudioLoaders(world->assets());
        SoundEngineSettings settings;
        settings.audibleVoices = kVoices;
        sound = std::make_unique<SoundEngine>(settings);
        if (!sound->LoadBank(world->assets(), "bench.audiobank")) throw std::runtime_error("bench bank did not load");
        sound->SetListenerPose({0, 0, 0}, {0, 0, 1});
        for (int v = 0; v < kVoices; ++v) {
            GameObject& o = world->CreateGameObject("Voice" + std::to_string(v));
            // The voices stand on a spiral: a full turn of angles, with distances growing from 2
            // for the first voice to 33.5 for the last. That stays inside the 40 at which the
            // attenuation curves end, so each voice has its own volume and filter point.
            const float angle = 6.2831853f * v / kVoices;
            sound->SetEmitterPosition(o, {std::cos(angle) * (2.0f + v * 0.5f), 0, std::sin(angle) * (2.0f + v * 0.5f)});
            // The eight events are shared out in turn, so voice 9 posts "Play1" and each loop
            // sounds on eight emitters.
            sound->PostEvent("Play" + std::to_string(v % kSounds), &o);
        }
        // Renders one block untimed, so the cost of the first block after posting the events is
        // not measured.
        sound->RenderOffline(block.data(), 1);
    }
};

void BM_Mix64LowPassed3DVoices(benchmark::State& state) {
    Scene scene;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.sound->RenderOffline(scene.block.data(), 1);
        benchmark::DoNotOptimize(scene.block.data());
    }
    ReportCoreShare(state, start);
}
BENCHMARK(BM_Mix64LowPassed3DVoices)->Unit(benchmark::kMicrosecond);

// The baseline: the same 64 voices' samples summed into a stereo block, nothing else.
void BM_PlainSumOfTheSameSamples(benchmark::State& state) {
    const auto sounds = MakeSounds();
    std::vector<float> out(kBlock * 2);
    std::vector<int> position(kVoices, 0);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The block must be cleared because the voices below add to what is already there.
        std::fill(out.begin(), out.end(), 0.0f);
        for (int v = 0; v < kVoices; ++v) {
            const float* in = sounds[v % kSounds].data();
            int p = position[v];
            for (int i = 0; i < kBlock; ++i) {
                const float s = in[p + i];
                out[2 * i] += s;
                out[2 * i + 1] += s;
            }
            // Wrapping at 95,520 instead of the full 96,000 keeps a whole block readable from any
            // position. The last start is 95,040, and the next one wraps to 0.
            position[v] = (p + kBlock) % (kFrames - kBlock);
        }
        benchmark::DoNotOptimize(out.data());
    }
    ReportCoreShare(state, start);
}
BENCHMARK(BM_PlainSumOfTheSameSamples)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
