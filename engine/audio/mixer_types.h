#pragma once
// What the main thread and the mixer exchange: sounds prepared for the mixer,
// the commands sent to it and the notices it sends back. Plain values and
// pointers to data that outlives every voice (the engine keeps its banks).
#include <cstdint>
#include <vector>

#include "engine/audio/audio_types.h"
#include "engine/audio/sound_bank.h"
#include "engine/math/math.h"

namespace Engine::Audio {

/// Game parameters the mixer can follow (global and per emitter).
inline constexpr int kMaxGameParameters = 128;
/// Buses the mixer can hold (the five standard ones and the banks' own).
inline constexpr int kMaxBuses = 32;
/// Emitter slot of posts without an object: at the listener, unpanned.
inline constexpr int kGlobalEmitter = 0;

/// A bank's sound with its names resolved to the mixer's indices.
struct MixSound {
    const Sound* sound = nullptr;
    const SampleData* samples = nullptr;  ///< Null for streams.
    int bus = 0;                          ///< Mixer bus index.
    int sendBus = -1;                     ///< Mixer bus index of the send, -1 for none.
    const Attenuation* attenuation = nullptr;
    struct CurveUse {
        int parameter = 0;                ///< Mixer game-parameter index.
        ParameterTarget target = ParameterTarget::VolumeDb;
        const Curve* curve = nullptr;
    };
    std::vector<CurveUse> curves;
};

enum class CommandType : std::uint8_t {
    StartVoice,      ///< sound, playing, event, emitter, flags, stream
    StopPlaying,     ///< playing, frames, curve
    StopEvent,       ///< event, emitter (-1: all), frames, curve
    StopEmitter,     ///< emitter (-1: all), at once
    SetEmitterPose,  ///< emitter, a = position, b = forward
    ResetEmitter,    ///< emitter: clears its game parameters
    SetListener,     ///< a = position, b = forward, c = up
    SetParameter,    ///< index, value, emitter (-1: global)
    SetBus,          ///< index, value = state dB, value2 = low-pass Hz, frames = transition
    AddBus,          ///< index, parent, value = authored dB
};

struct Command {
    CommandType type = CommandType::StartVoice;
    FadeCurve curve = FadeCurve::Linear;
    std::int32_t emitter = kGlobalEmitter;
    std::int32_t index = 0;
    std::int32_t parent = 0;
    std::int32_t stream = -1;
    std::uint32_t flags = 0;
    std::uint32_t frames = 0;
    PlayingId playing = 0;
    AudioId event = 0;
    float value = 0, value2 = 0;
    const MixSound* sound = nullptr;
    Vector3 a{0, 0, 0}, b{0, 0, 1}, c{0, 1, 0};
};

enum class NoticeType : std::uint8_t { Marker, VoiceEnded };

struct Notice {
    NoticeType type = NoticeType::VoiceEnded;
    PlayingId playing = 0;
    const Marker* marker = nullptr;   ///< Marker notices: the bank's marker.
    std::uint64_t renderFrame = 0;    ///< Output frame at which it happened.
};

}  // namespace Engine::Audio
