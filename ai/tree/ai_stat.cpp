/*
 * Registers every value field whatever UsedType says, so an entry can carry values in fields that
 * are not in use; the choice among them is made only when AIContext::Load reads the entry.
 */
#include "ai/tree/ai_stat.h"

#include "engine/reflect/describe.h"

namespace Quillfen::AI {

void AIStat::Describe(Engine::TypeBuilder<AIStat>& t) {
    t.Field("UsedType", &AIStat::UsedType);
    t.Field("ID", &AIStat::ID);
    t.Field("IntValue", &AIStat::IntValue);
    t.Field("IntVariableValue", &AIStat::IntVariableValue);
    t.Field("BoolValue", &AIStat::BoolValue);
    t.Field("FloatValue", &AIStat::FloatValue);
    t.Field("FloatVariableValue", &AIStat::FloatVariableValue);
    t.Field("Vector2Value", &AIStat::Vector2Value);
    t.Field("Vector3Value", &AIStat::Vector3Value);
    t.Field("GameEventValue", &AIStat::GameEventValue);
    t.Field("SceneObjectValue", &AIStat::SceneObjectValue);
    t.Field("QuaternionValue", &AIStat::QuaternionValue);
}

}  // namespace Quillfen::AI
