/*
 * Plays a sound event and, when stop events are authored, listens to them to end it. Act
 * subscribes first and then posts; a raised stop event arrives in OnEventRaised, which stops the
 * sound and unsubscribes. The marker kind replaces only the post, so stopping works the same for
 * both.
 */
#include "audio/actions/audio_event.h"

#include "engine/audio/sound_engine.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void AudioEvent::Describe(Engine::TypeBuilder<AudioEvent>& t) {
    t.Base<AudioAction>();
    t.Field("Event", &AudioEvent::Event);
    t.Field("GameObjectTarget", &AudioEvent::GameObjectTarget);
    t.Field("StopEvents", &AudioEvent::StopEvents);
    t.Field("StopFadeoutTime", &AudioEvent::StopFadeoutTime);
    t.Field("StopFadeOutCurve", &AudioEvent::StopFadeOutCurve);
}

void AudioEvent::Act(Engine::Audio::SoundEngine& sound) {
    if (Data::GameEventSet* stops = StopEvents.Get()) {
        stops->Subscribe(*this);
        subscribedTo = &sound;
    }
    Post(sound, TargetObject(GameObjectTarget.Get()));
}

void AudioEvent::Post(Engine::Audio::SoundEngine& sound, const Engine::GameObject* target) {
    sound.PostEvent(Event, target);
}

// The slot is read anew here, so the stop goes to the object it holds now. A negative fade such as
// -5 is passed as 0.
void AudioEvent::OnEventRaised() {
    if (subscribedTo)
        subscribedTo->StopEvent(Event, TargetObject(GameObjectTarget.Get()), StopFadeoutTime < 0 ? 0 : StopFadeoutTime,
                                StopFadeOutCurve);
    if (Data::GameEventSet* stops = StopEvents.Get()) stops->Unsubscribe(*this);
}

void AudioEventMarker::Describe(Engine::TypeBuilder<AudioEventMarker>& t) {
    t.Base<AudioEvent>();
    t.Field("OnMarkerCallback", &AudioEventMarker::OnMarkerCallback);
}

// The callback captures this action, so the action must stay alive for as long as the posted sound
// can still send notifications.
void AudioEventMarker::Post(Engine::Audio::SoundEngine& sound, const Engine::GameObject* target) {
    sound.PostEvent(Event, target, Engine::Audio::NotifyMarker,
                    [this](const Engine::Audio::Notification& n) { OnWwiseCallback(n); });
}

void AudioEventMarker::OnWwiseCallback(const Engine::Audio::Notification& info) {
    if (info.type == Engine::Audio::NotificationType::Marker) OnMarkerCallback.Invoke(info.label);
}

}  // namespace Quillfen::Audio
