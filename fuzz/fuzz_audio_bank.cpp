// Audio banks: any bank text, read beside a real sound file it may name, then
// every event it holds posted and mixed for a few blocks.
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_engine.h"
#include "engine/content/content_error.h"
#include "fuzz/fuzz_support.h"

namespace {

struct Setup {
    // Runs once per process. The sound lies under the folder later passed to Load, at sfx/step.wav
    // relative to it.
    Setup() {
        FuzzSupport::Quiet();
        const std::string wav = FuzzSupport::SmallWav();
        FuzzSupport::WriteScratch("bank/sfx/step.wav", reinterpret_cast<const std::uint8_t*>(wav.data()), wav.size());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const auto file = FuzzSupport::WriteScratch("bank/fuzz.audiobank", data, size);
    std::shared_ptr<Engine::Audio::SoundBank> bank;
    try {
        // Only ContentError counts as an ordinary refusal; another exception type would escape and
        // end the run as a failure.
        bank = Engine::Audio::SoundBank::Load(file, "fuzz.audiobank", FuzzSupport::Scratch() / "bank");
    } catch (const Engine::ContentError&) {
        return 0;
    }
    Engine::Audio::SoundEngineSettings settings;
    settings.voices = 16;
    settings.audibleVoices = 8;
    settings.emitters = 4;
    settings.streams = 2;
    // Made anew for each input, so voices started by one bank cannot carry over to the next.
    Engine::Audio::SoundEngine sound(settings);
    sound.AddBank(bank);
    for (const auto& event : bank->events) (void)sound.PostEvent(event.id, nullptr);
    for (const auto& trigger : bank->triggers) (void)sound.PostTrigger(trigger.id);
    // Two floats per frame for four blocks: 256 frames a block would need 2048. RenderOffline
    // receives no size, so its block count must match this 4.
    std::vector<float> mixed(static_cast<std::size_t>(settings.blockFrames) * 2 * 4);
    sound.RenderOffline(mixed.data(), 4);
    sound.DeliverNotifications();
    return 0;
}
