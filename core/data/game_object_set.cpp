/*
 * Registers the asset base and the Items list, the set's only described field.
 */
#include "core/data/game_object_set.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Data {

void GameObjectSet::Describe(Engine::TypeBuilder<GameObjectSet>& t) {
    t.Base<Engine::Asset>();
    t.Field("Items", &GameObjectSet::Items);
}

}  // namespace Quillfen::Data
