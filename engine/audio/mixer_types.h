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
    const Sound* sound = nullptr;         ///< The bank's sound.
    const SampleData* samples = nullptr;  ///< Null for streams.
    int bus = 0;                          ///< Mixer bus index.
    int sendBus = -1;                     ///< Mixer bus index of the send, -1 for none.
    const Attenuation* attenuation = nullptr;  ///< Null when not attenuated.
    struct CurveUse {
        int parameter = 0;                ///< Mixer game-parameter index.
        ParameterTarget target = ParameterTarget::VolumeDb;  ///< What it drives.
        const Curve* curve = nullptr;     ///< The bank's curve.
    };
    std::vector<CurveUse> curves;         ///< The sound's game-parameter curves.
};

enum class CommandType : std::uint8_t {
    StartVoice,      ///< sound, playing, event, emitter, flags, stream
    StopPlaying,     ///< playing, frames, curve
    StopEvent,       ///< event, emitter (-1: all), frames, curve
    StopEmitter,     ///< emitter (-1: all), at once
    SetEmitterPose,  ///< emitter, a = position
    ResetEmitter,    ///< emitter: clears its game parameters
    SetListener,     ///< a = position, b = forward, c = up
    SetParameter,    ///< index, value, emitter (-1: global)
    SetBus,          ///< index, value = state dB, value2 = low-pass Hz, frames = transition
    AddBus,          ///< index, parent, value = authored dB
};

/// One command; which fields count is listed with each type above.
struct Command {
    CommandType type = CommandType::StartVoice;  ///< What to do.
    FadeCurve curve = FadeCurve::Linear;         ///< Stops: the fade's shape.
    std::int32_t emitter = kGlobalEmitter;       ///< Emitter slot, 0..emitters; -1 where it means all.
    std::int32_t index = 0;                      ///< Game parameter or bus index.
    std::int32_t parent = 0;                     ///< AddBus: the parent bus index.
    std::int32_t stream = -1;                    ///< StartVoice: the stream slot, -1 when not streamed.
    std::uint32_t flags = 0;                     ///< StartVoice: NotifyFlags.
    std::uint32_t frames = 0;                    ///< Fade or transition time in output frames.
    PlayingId playing = 0;                       ///< The post.
    AudioId event = 0;                           ///< The posted or stopped event.
    float value = 0, value2 = 0;                 ///< Parameter value; bus dB and low-pass Hz.
    const MixSound* sound = nullptr;             ///< StartVoice: what to play.
    Vector3 a{0, 0, 0}, b{0, 0, 1}, c{0, 1, 0};  ///< Positions in metres, directions (unit).
};

enum class NoticeType : std::uint8_t { Marker, VoiceEnded };

struct Notice {
    NoticeType type = NoticeType::VoiceEnded;  ///< A marker passed, or a voice ended.
    PlayingId playing = 0;            ///< The voice's post.
    const Marker* marker = nullptr;   ///< Marker notices: the bank's marker.
    std::uint64_t renderFrame = 0;    ///< Output frame at which it happened.
};

}  // namespace Engine::Audio
