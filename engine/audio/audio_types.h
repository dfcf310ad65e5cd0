#pragma once
// The small value types of the sound engine's interface: names hashed to ids,
// fade curves, notification flags and the notification handed to a posted
// event's callback.
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace Engine {
class GameObject;
}

namespace Engine::Audio {

/// An event, game parameter, state group, state, switch group, switch, trigger
/// or bus, named in a bank; the id is the 32-bit FNV-1a hash of the exact name.
using AudioId = std::uint32_t;

/// The id of a name (exact spelling, case-sensitive). Zero only for the empty name.
constexpr AudioId IdOf(std::string_view name) {
    if (name.empty()) return 0;
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

/// One posted event; 0 when a post failed (unknown event, nothing to play).
using PlayingId = std::uint32_t;

/// Shape of a fade over its time: gain g(t) for t running 0..1 from start to end.
enum class FadeCurve : std::int32_t {
    Linear = 0,       ///< g rises or falls evenly.
    Logarithmic = 1,  ///< Fast at first, then slow (sine quarter).
    Exponential = 2,  ///< Slow at first, then fast (square).
    SCurve = 3,       ///< Slow at both ends (raised cosine).
};

/// The curves by name, as banks and authored fields spell them.
inline constexpr std::pair<const char*, FadeCurve> kFadeCurveNames[] = {
    {"Linear", FadeCurve::Linear},
    {"Logarithmic", FadeCurve::Logarithmic},
    {"Exponential", FadeCurve::Exponential},
    {"SCurve", FadeCurve::SCurve},
};

/// What a posted event wants to hear about (bit flags, combined with |).
enum NotifyFlags : std::uint32_t {
    NotifyNone = 0,
    NotifyMarker = 1u << 0,      ///< Each marker of a playing sound, at its time.
    NotifyEndOfEvent = 1u << 1,  ///< Once, when the last sound of the event has ended.
};

enum class NotificationType : std::int32_t { Marker, EndOfEvent };

/// Handed to a posted event's callback on the main thread, during the frame.
struct Notification {
    NotificationType type = NotificationType::EndOfEvent;  ///< Marker or end of event.
    PlayingId playingId = 0;                 ///< The post this belongs to.
    AudioId eventId = 0;                     ///< The posted event.
    const GameObject* object = nullptr;      ///< The object posted on; null for global posts.
    std::string_view label;                  ///< Marker label ("" for end of event); lives as long as the bank.
    std::uint32_t markerId = 0;              ///< Marker's cue id in its sound file, or its index in the bank.
    double soundSeconds = 0;                 ///< Marker: its position in the sound, in seconds.
    std::uint64_t renderFrame = 0;           ///< Output frame (48 kHz) at which it happened.
};

/// Receives the notifications a post asked for.
using NotificationCallback = std::function<void(const Notification&)>;

/// Level reported for silence by meters, in dBFS.
inline constexpr float kSilenceDb = -96.3f;

}  // namespace Engine::Audio
