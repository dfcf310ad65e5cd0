/*
 * Selects a switch on the object the target slot holds when the action runs.
 */
#include "audio/actions/audio_switch.h"

#include "engine/audio/sound_engine.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void AudioSwitch::Describe(Engine::TypeBuilder<AudioSwitch>& t) {
    t.Base<AudioAction>();
    t.Field("Switch", &AudioSwitch::Switch);
    t.Field("GameObjectTarget", &AudioSwitch::GameObjectTarget);
}

void AudioSwitch::Act(Engine::Audio::SoundEngine& sound) {
    const Engine::GameObject* target = TargetObject(GameObjectTarget.Get());
    // The pointer is dereferenced below, so a null has to end here; the warning joins both names,
    // as in "Surface/Grass".
    if (!target) {
        Engine::Log::Warning("Audio switch " + Switch.Group + "/" + Switch.Switch + " has no object to be selected on", this);
        return;
    }
    (void)sound.SetSwitch(Switch.Group, Switch.Switch, *target);
}

}  // namespace Quillfen::Audio
