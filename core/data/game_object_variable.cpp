/*
 * Registers the scene-object slot with reflection, exposing its reference as a field beside the
 * asset base.
 */
#include "core/data/game_object_variable.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Data {

void GameObjectVariable::Describe(Engine::TypeBuilder<GameObjectVariable>& t) {
    t.Base<Engine::Asset>();
    t.Field("Value", &GameObjectVariable::Value);
}

}  // namespace Quillfen::Data
