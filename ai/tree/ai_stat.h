#pragma once
// One authored named value of an AIContext: UsedType says which value field holds it.
#include <cstdint>
#include <string>

#include "ai/tree/node_states.h"
#include "core/data/float_variable.h"
#include "core/data/int_variable.h"
#include "core/events/game_event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::AI {

struct AIStat {
    static void Describe(Engine::TypeBuilder<AIStat>& t);

    AiValueType UsedType = AiValueType::Int;            ///< The field below that holds the value.
    std::string ID;                                     ///< The value's name in the context.
    std::int32_t IntValue = 0;                          ///< For Int.
    Engine::Ref<Data::IntVariable> IntVariableValue;    ///< For IntVariable.
    bool BoolValue = false;                             ///< For Boolean.
    float FloatValue = 0;                               ///< For Float.
    Engine::Ref<Data::FloatVariable> FloatVariableValue;  ///< For FloatVariable.
    Engine::Vector2 Vector2Value{0, 0};                 ///< For Vector2.
    Engine::Vector3 Vector3Value{0, 0, 0};              ///< For Vector3, world units.
    Engine::Ref<Events::GameEvent> GameEventValue;      ///< For GameEvent.
    Engine::Ref<Engine::GameObject> SceneObjectValue;   ///< For SceneObject (only settable at run time).
    Engine::Quaternion QuaternionValue{1, 0, 0, 0};     ///< For Quaternion.
};

}  // namespace Quillfen::AI
