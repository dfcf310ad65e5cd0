/*
 * Posts the named trigger on the slot's current object; a missing object is passed on as null,
 * where the switch action would stop with a warning.
 */
#include "audio/actions/audio_trigger.h"

#include "engine/audio/sound_engine.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void AudioTrigger::Describe(Engine::TypeBuilder<AudioTrigger>& t) {
    t.Base<AudioAction>();
    t.Field("Trigger", &AudioTrigger::Trigger);
    t.Field("GameObjectTarget", &AudioTrigger::GameObjectTarget);
}

void AudioTrigger::Act(Engine::Audio::SoundEngine& sound) {
    (void)sound.PostTrigger(Trigger, TargetObject(GameObjectTarget.Get()));
}

}  // namespace Quillfen::Audio
