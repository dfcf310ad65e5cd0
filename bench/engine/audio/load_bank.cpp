// Loading the shipped game's sound bank (every sound file checked, the short
// ones decoded, the long ones only probed for streaming) beside reading the
// same bank's JSON alone, and what the main thread spends when the bank is
// read in the background instead. Goal: the main thread's part fits well in
// one frame (16.7 ms), so the scene's bank never stalls its first frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/audio/register_types.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/content/json_file.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(QF_SOURCE_DIR) / "content";
const std::filesystem::path kBank = kContent / "audio/Game.audiobank";

void BM_ReadBankJsonOnly(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Engine::ReadJsonFile(kBank, "audio/Game.audiobank"));
}
BENCHMARK(BM_ReadBankJsonOnly)->Unit(benchmark::kMillisecond);

void BM_LoadGameBank(benchmark::State& state) {
    for (auto _ : state) {
        auto bank = Engine::Audio::SoundBank::Load(kBank, "audio/Game.audiobank", kContent);
        if (!bank->errors().empty()) state.SkipWithError(bank->errors().front().c_str());
        benchmark::DoNotOptimize(bank);
    }
}
BENCHMARK(BM_LoadGameBank)->Unit(benchmark::kMillisecond);

// The main thread's part of a background load: the call, then the frame that adds the bank.
void BM_GameBankInTheBackground(benchmark::State& state) {
    Engine::TypeRegistry types;
    Engine::Audio::RegisterAudioTypes(types);
    Engine::World world(types, kContent);
    Engine::Audio::RegisterAudioLoaders(world.assets());
    Engine::Audio::SoundEngineSettings settings;
    settings.backgroundBanks = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto sound = std::make_unique<Engine::Audio::SoundEngine>(settings);
        state.ResumeTiming();
        if (!sound->LoadBankInBackground(world.assets(), "audio/Game.audiobank")) state.SkipWithError("refused");
        state.PauseTiming();
        while (sound->LoadingBanks()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            state.ResumeTiming();
            sound->BeforeFrame(world); // adds the bank once it is read
            state.PauseTiming();
        }
        sound.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameBankInTheBackground)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
