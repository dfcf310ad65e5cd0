/*
 * Pushes a value to the sound engine each time the action runs, either globally or on the object
 * the target slot holds at that moment.
 */
#include "audio/actions/audio_rtpc.h"

#include "engine/audio/sound_engine.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void AudioRTPC::Describe(Engine::TypeBuilder<AudioRTPC>& t) {
    t.Base<AudioAction>();
    t.Field("RTPC", &AudioRTPC::RTPC);
    t.Field("Value", &AudioRTPC::Value);
    t.Field("IsGlobal", &AudioRTPC::IsGlobal);
    t.Field("GameObjectTarget", &AudioRTPC::GameObjectTarget);
}

// Value is read on every run, so repeated runs carry its changes to the sound engine.
void AudioRTPC::Act(Engine::Audio::SoundEngine& sound) {
    if (IsGlobal) {
        (void)sound.SetGameParameter(RTPC, Value.Value());
        return;
    }
    // An object-bound parameter with no object would silently become global.
    if (const Engine::GameObject* target = TargetObject(GameObjectTarget.Get()))
        (void)sound.SetGameParameter(RTPC, Value.Value(), target);
}

}  // namespace Quillfen::Audio
