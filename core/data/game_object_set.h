#pragma once
#include "core/data/runtime_set.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Data {

/// A list of scene objects with no operations of its own.
class GameObjectSet : public RuntimeSet<Engine::Ref<Engine::GameObject>> {
public:
    static void Describe(Engine::TypeBuilder<GameObjectSet>& t);
};

}  // namespace Quillfen::Data
