/*
 * Supplies what the concrete actions share: their registration as assets and the step from target
 * slot to scene object.
 */
#include "audio/actions/audio_action.h"

#include "core/data/game_object_variable.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void AudioAction::Describe(Engine::TypeBuilder<AudioAction>& t) { t.Base<Engine::Asset>(); }

const Engine::GameObject* TargetObject(const Data::GameObjectVariable* slot) {
    return slot ? slot->Value.Get() : nullptr;
}

}  // namespace Quillfen::Audio
