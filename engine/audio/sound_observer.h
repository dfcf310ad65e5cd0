#pragma once
// What tools and tests may watch of the sound engine: every call the game
// makes on it (events posted, game parameters, states and switches set,
// triggers), told to one observer as it is made. Without an observer a call
// costs one test of a pointer.
#include <cstdint>
#include <string_view>

#include "engine/audio/audio_types.h"

namespace Engine {
class GameObject;
}

namespace Engine::Audio {

/// One call on the sound engine.
struct SoundCall {
    enum class Kind : std::uint8_t { PostEvent, SetGameParameter, SetState, SetSwitch, PostTrigger };
    Kind kind = Kind::PostEvent;
    AudioId name = 0;                  ///< The event, parameter, group or trigger.
    std::string_view nameText;         ///< Its name when the call gave one ("" for a call by id); valid during the call.
    AudioId value = 0;                 ///< SetState / SetSwitch: the state or switch chosen.
    std::string_view valueText;        ///< Its name when given; valid during the call.
    float number = 0;                  ///< SetGameParameter: the value set.
    const GameObject* object = nullptr;///< The object it was made on; null for global.
    bool accepted = false;             ///< The engine knew the names (an event posted has a playing id).
};

class SoundObserver {
public:
    virtual ~SoundObserver() = default;
    /// Called on the main thread after the engine has handled `call`.
    virtual void OnSoundCall(const SoundCall& call) = 0;
};

}  // namespace Engine::Audio
