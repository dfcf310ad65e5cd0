#pragma once
// Posts a trigger (its stinger) on the target slot's object.
#include <string>

#include "audio/actions/audio_action.h"
#include "core/data/game_object_variable.h"
#include "engine/core/ref.h"

namespace Quillfen::Audio {

class AudioTrigger : public AudioAction {
public:
    static void Describe(Engine::TypeBuilder<AudioTrigger>& t);

    std::string Trigger;                                    ///< The trigger, as named in a bank.
    Engine::Ref<Data::GameObjectVariable> GameObjectTarget;  ///< Slot of the object posted on; none: global.

    void Act(Engine::Audio::SoundEngine& sound) override;
};

}  // namespace Quillfen::Audio
