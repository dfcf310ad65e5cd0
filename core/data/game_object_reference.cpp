/*
 * Registers by name the shared slot, the fixed object and the switch with which Value() picks
 * between them.
 */
#include "core/data/game_object_reference.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Data {

void GameObjectReference::Describe(Engine::TypeBuilder<GameObjectReference>& t) {
    t.Field("Variable", &GameObjectReference::Variable);
    t.Field("Constant", &GameObjectReference::Constant);
    t.Field("UseVariable", &GameObjectReference::UseVariable);
}

}  // namespace Quillfen::Data
