#pragma once
// Sets a game parameter to a shared value, globally or on the target's object.
#include <string>

#include "audio/actions/audio_action.h"
#include "core/data/float_reference.h"
#include "core/data/game_object_variable.h"
#include "engine/core/ref.h"

namespace Quillfen::Audio {

class AudioRTPC : public AudioAction {
public:
    static void Describe(Engine::TypeBuilder<AudioRTPC>& t);

    std::string RTPC;                                       ///< The game parameter, as named in a bank.
    Data::FloatReference Value;                             ///< The value given, in the parameter's own units.
    bool IsGlobal = false;                                  ///< Set for every object; GameObjectTarget is then ignored.
    Engine::Ref<Data::GameObjectVariable> GameObjectTarget;  ///< Slot of the object it is set on when not global.

    void Act(Engine::Audio::SoundEngine& sound) override;
};

}  // namespace Quillfen::Audio
