#pragma once
// One game event and the audio actions it runs, in order, when raised.
#include <vector>

#include "audio/actions/audio_action.h"
#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "engine/core/ref.h"

namespace Quillfen::Audio {

class AudioEventListenerGroup final : public Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<AudioEventListenerGroup>& t);

    Engine::Ref<Events::GameEvent> Event;             ///< The game event listened to.
    std::vector<Engine::Ref<AudioAction>> Actions;    ///< Run in array order on each raise; missing ones are passed over.

    /// Runs the actions on `sound`; does nothing until the manager has bound a sound engine.
    void OnEventRaised() override;

    /// The sound engine the actions run on (set by the manager while it listens; null: none).
    void Bind(Engine::Audio::SoundEngine* engine) { sound = engine; }

private:
    Engine::Audio::SoundEngine* sound = nullptr;
};

}  // namespace Quillfen::Audio
