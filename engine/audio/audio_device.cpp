/*
 * Feeds SDL's stereo float output from a render function that makes blocks of a fixed size. Open
 * starts the stream, after which SDL calls Callback on its own thread; Callback copies from the
 * current block and renders another only when that is used up. The block and its offset belong to
 * that thread while the device is open.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

namespace Engine::Audio {

// The offset starts at the end of the block, so the first callback renders before it copies
// anything.
AudioDevice::AudioDevice(int sampleRate, int blockFrames, RenderBlock render, void* user)
    : rate(sampleRate), frames(blockFrames), render(render), user(user),
      block(std::make_unique<float[]>(static_cast<std::size_t>(blockFrames) * 2)), blockOffset(blockFrames * 2) {}

AudioDevice::~AudioDevice() { Close(); }

Status AudioDevice::Open() {
    if (device) return {};
    // Only a subsystem started here is shut down again; one already running is left to whoever
    // started it.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Status::Fail(ErrorCode::Unsupported, SDL_GetError());
        ownsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(frames);
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Status failed = Status::Fail(ErrorCode::Unsupported, SDL_GetError());
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem = false;
        return failed;
    }
    // SDL opens a device paused, so no callback comes before this call.
    SDL_PauseAudioDevice(device, 0);
    return {};
}

void AudioDevice::Close() {
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem = false;
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto& d = *static_cast<AudioDevice*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    int wanted = bytes / static_cast<int>(sizeof(float));
    const int blockFloats = d.frames * 2;
    while (wanted > 0) {
        if (d.blockOffset == blockFloats) {
            d.render(d.user, d.block.get());
            d.blockOffset = 0;
        }
        // With blocks of 512 floats, the current one used up and 700 wanted, the passes copy 512
        // and 188; the next call goes on at offset 188.
        const int n = std::min(wanted, blockFloats - d.blockOffset);
        std::memcpy(out, d.block.get() + d.blockOffset, static_cast<std::size_t>(n) * sizeof(float));
        out += n;
        wanted -= n;
        d.blockOffset += n;
    }
}

}  // namespace Engine::Audio
