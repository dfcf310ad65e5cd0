/*
 * Connects the storage's listener groups to their game events and pushes its game parameters each
 * frame. Subscribe binds the sound engine to each group before listing it, and Unsubscribe undoes
 * both; the subscribed flag keeps the two paired.
 */
#include "audio/events/audio_event_manager.h"

#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void AudioEventManager::Describe(Engine::TypeBuilder<AudioEventManager>& t) {
    t.Base<Engine::Component>();
    t.Field("Storage", &AudioEventManager::Storage);
}

void AudioEventManager::OnSetup() {
    AudioEventManagerStorage* s = Storage.Get();
    if (!s) {
        Engine::Log::Error("AudioEventManager: field 'Storage' is not set; no game event is heard", this);
        return;
    }
    if (Data::GameObjectVariable* slot = s->ManagerObject.Get()) slot->Value = entity();
}

void AudioEventManager::Subscribe() {
    AudioEventManagerStorage* s = Storage.Get();
    auto* sound = world().GetSystem<Engine::Audio::SoundEngine>();
    // A repeated call stops here, otherwise each group would be listed twice and run its actions
    // twice per raise.
    if (!s || !sound || subscribed) return;
    for (AudioEventListenerGroup& group : s->ListenerGroups) {
        group.Bind(sound);
        // The event keeps the address of an element of ListenerGroups, so that vector must not
        // grow or be reordered until Unsubscribe has run.
        if (Events::GameEvent* e = group.Event.Get()) e->Listeners.push_back(&group);
    }
    subscribed = true;
}

void AudioEventManager::Unsubscribe() {
    AudioEventManagerStorage* s = Storage.Get();
    if (!s || !subscribed) return;
    for (AudioEventListenerGroup& group : s->ListenerGroups) {
        if (Events::GameEvent* e = group.Event.Get()) Events::RemoveListener<Events::IEventListener>(e->Listeners, &group);
        group.Bind(nullptr);
    }
    subscribed = false;
}

void AudioEventManager::OnFrame() {
    AudioEventManagerStorage* s = Storage.Get();
    auto* sound = world().GetSystem<Engine::Audio::SoundEngine>();
    if (!s || !sound) return;
    for (std::size_t i = 0; i < s->RTPCs.size(); ++i)
        if (AudioRTPC* rtpc = s->RTPCs[i].Get()) rtpc->Act(*sound);
}

}  // namespace Quillfen::Audio
