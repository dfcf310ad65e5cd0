#pragma once
// SDL's audio device, pulling 48 kHz stereo float from a render function on
// SDL's audio thread. The callback hands out whole mixed blocks, keeping what
// the device did not take for its next call; it allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/result.h"

namespace Engine::Audio {

class AudioDevice {
public:
    /// Mixes one block (2 × blockFrames interleaved floats). Called on the audio thread.
    using RenderBlock = void (*)(void* user, float* interleaved);

    AudioDevice(int sampleRate, int blockFrames, RenderBlock render, void* user);
    ~AudioDevice();  ///< Closes the device (waits for the callback to return).
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens the default output and starts it; Unsupported, with SDL's reason, when there is none.
    Status Open();
    void Close();
    bool IsOpen() const { return device != 0; }

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    int rate, frames;
    RenderBlock render;
    void* user;
    std::uint32_t device = 0;
    bool ownsSubsystem = false;
    std::unique_ptr<float[]> block;
    int blockOffset = 0;  // floats of `block` already handed out
};

}  // namespace Engine::Audio
