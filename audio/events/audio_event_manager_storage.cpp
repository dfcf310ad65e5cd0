/*
 * Registers the authored data the manager works from: parameters to push, groups to subscribe and
 * the slot that receives its object.
 */
#include "audio/events/audio_event_manager_storage.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void AudioEventManagerStorage::Describe(Engine::TypeBuilder<AudioEventManagerStorage>& t) {
    t.Base<Engine::Asset>();
    t.Field("RTPCs", &AudioEventManagerStorage::RTPCs);
    t.Field("ListenerGroups", &AudioEventManagerStorage::ListenerGroups);
    t.Field("ManagerObject", &AudioEventManagerStorage::ManagerObject);
}

}  // namespace Quillfen::Audio
