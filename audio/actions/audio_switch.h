#pragma once
// Selects a switch on the target slot's object (switches belong to objects).
#include "audio/actions/audio_action.h"
#include "audio/actions/sound_references.h"
#include "core/data/game_object_variable.h"
#include "engine/core/ref.h"

namespace Quillfen::Audio {

class AudioSwitch : public AudioAction {
public:
    static void Describe(Engine::TypeBuilder<AudioSwitch>& t);

    SwitchReference Switch;                                 ///< The group and the switch to select.
    Engine::Ref<Data::GameObjectVariable> GameObjectTarget;  ///< Slot of the object it is selected on; none: a warning.

    void Act(Engine::Audio::SoundEngine& sound) override;
};

}  // namespace Quillfen::Audio
