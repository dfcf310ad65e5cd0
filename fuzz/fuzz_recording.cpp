// Input recordings, replayed into an input state frame by frame.
#include "engine/content/content_error.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_state.h"
#include "fuzz/fuzz_support.h"

// Loads the input as a recording and replays frames 1 to 64 into an InputState made new for each
// input. BeginFrame must precede Apply in each frame, and a ContentError from loading or replaying
// ends the run quietly.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = FuzzSupport::WriteScratch("take.jsonl", data, size);
    try {
        Engine::InputReplay replay = Engine::InputReplay::Load(file);
        Engine::InputState input;
        for (std::int64_t frame = 1; frame <= 64; ++frame) {
            input.BeginFrame();
            replay.Apply(frame, input);
        }
    } catch (const Engine::ContentError&) {
    }
    return 0;
}
