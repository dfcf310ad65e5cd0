#pragma once
// A scene-object field that the author points either at a fixed object or at a
// shared GameObjectVariable slot. Read through Value().
#include "core/data/base_reference.h"
#include "core/data/game_object_variable.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Quillfen::Data {

class GameObjectReference : public BaseReference {
public:
    static void Describe(Engine::TypeBuilder<GameObjectReference>& t);

    Engine::Ref<GameObjectVariable> Variable;  ///< Shared slot read when UseVariable is set.
    Engine::Ref<Engine::GameObject> Constant;  ///< Object used when UseVariable is clear.
    bool UseVariable = false;                  ///< Chooses between Variable and Constant.

    /// The chosen object, null when there is none (or it has been destroyed).
    Engine::GameObject* Value() const {
        if (!UseVariable) return Constant.Get();
        const GameObjectVariable* v = Variable.Get();
        return v ? v->Value.Get() : nullptr;
    }
};

}  // namespace Quillfen::Data
