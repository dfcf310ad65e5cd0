/*
 * Registers the two names that make up a state or switch reference, so an action can hold the pair
 * as one field.
 */
#include "audio/actions/sound_references.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void StateReference::Describe(Engine::TypeBuilder<StateReference>& t) {
    t.Field("Group", &StateReference::Group);
    t.Field("State", &StateReference::State);
}

void SwitchReference::Describe(Engine::TypeBuilder<SwitchReference>& t) {
    t.Field("Group", &SwitchReference::Group);
    t.Field("Switch", &SwitchReference::Switch);
}

}  // namespace Quillfen::Audio
