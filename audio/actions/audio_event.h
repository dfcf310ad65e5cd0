#pragma once
// Posts a sound event on the target slot's object. When stop events are set,
// each post subscribes the action to all of them once; the first of them
// raised stops the sound with the authored fade and takes one subscription off
// every event of the set (two posts before a stop subscribe twice, as lists
// keep duplicates).
#include <string>

#include "audio/actions/audio_action.h"
#include "audio/actions/wwise_marker_event.h"
#include "core/data/game_event_set.h"
#include "core/data/game_object_variable.h"
#include "core/events/event_listener.h"
#include "engine/audio/audio_types.h"
#include "engine/core/ref.h"

namespace Quillfen::Audio {

class AudioEvent : public AudioAction, public Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<AudioEvent>& t);

    std::string Event;                                     ///< The sound event to play, as named in a bank.
    Engine::Ref<Data::GameObjectVariable> GameObjectTarget;  ///< Slot of the object posted on; none: heard at the listener.
    Engine::Ref<Data::GameEventSet> StopEvents;            ///< Any of these stops the sound; optional.
    int StopFadeoutTime = 1;                               ///< Fade-out of the stop, milliseconds, 0 or more.
    Engine::Audio::FadeCurve StopFadeOutCurve = Engine::Audio::FadeCurve::Linear;  ///< Shape of that fade.

    void Act(Engine::Audio::SoundEngine& sound) override;
    void OnEventRaised() override;

protected:
    /// Posts Event on the target; the marker kind asks for its labels.
    virtual void Post(Engine::Audio::SoundEngine& sound, const Engine::GameObject* target);

private:
    Engine::Audio::SoundEngine* subscribedTo = nullptr;  ///< Where the sound to stop plays, while subscribed.
};

/// An AudioEvent whose post reports each marker of its sounds to OnMarkerCallback with the marker's label.
class AudioEventMarker : public AudioEvent {
public:
    static void Describe(Engine::TypeBuilder<AudioEventMarker>& t);

    WwiseMarkerEvent OnMarkerCallback;  ///< Invoked with each marker's label, on the main thread.

    /// The sound engine's notification: markers invoke OnMarkerCallback, anything else is ignored.
    void OnWwiseCallback(const Engine::Audio::Notification& info);

protected:
    void Post(Engine::Audio::SoundEngine& sound, const Engine::GameObject* target) override;
};

}  // namespace Quillfen::Audio
