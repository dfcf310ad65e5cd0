// Sound files through the real decoder: checked and decoded whole, probed,
// and streamed a few pieces, as a bank and the mixer's streams read them.
#include "engine/audio/sound_file.h"
#include "engine/audio/stream_pool.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Quiet();
    const auto file = FuzzSupport::WriteScratch("sound/fuzz.wav", data, size);
    (void)Engine::Audio::DecodeSoundFile(file, 48000);
    auto probed = Engine::Audio::ProbeSoundFile(file, 48000);
    if (!probed) return 0;
    static Engine::Audio::StreamPool streams(1, 4096, 48000);
    const int slot = streams.Open(file, true);
    if (slot < 0) return 0;
    float left[1024], right[1024];
    for (int i = 0; i < 4 && !streams.Finished(slot); ++i) {
        streams.Read(slot, left, right, 1024);
        streams.Fill();
    }
    streams.Release(slot);
    streams.Fill();
    return 0;
}
