// Loading the shipped game's sound bank (every sound file checked, the short
// ones decoded, the long ones only probed for streaming) beside reading the
// same bank's JSON alone. Goal: a load that fits in one frame (16.7 ms), so
// loading the scene's bank never stalls the first frame by more than that.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/sound_bank.h"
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

}  // namespace
