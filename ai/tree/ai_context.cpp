/*
 * Keeps one map of named values for the actions and fills it from the authored list on request.
 * Load takes each entry through StoredValue, which picks the field UsedType names, and writes it
 * with Set. Set replaces what a name holds, while Add refuses a name in use; both Get forms read
 * the same map. A later Load therefore overwrites what was written under an authored ID and leaves
 * other names alone.
 */
#include "ai/tree/ai_context.h"

#include <optional>

#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen::AI {
namespace {

// Object kinds are all stored as Ref<Object>, and the typed Get narrows them again with a
// dynamic_cast. UsedType must equal one flag: 4 gives the float, while 5 (Int and Float together)
// matches no case.
std::optional<AIValue> StoredValue(const AIStat& stat) {
    switch (stat.UsedType) {
        case AiValueType::Int: return AIValue(stat.IntValue);
        case AiValueType::IntVariable: return AIValue(Engine::Ref<Engine::Object>(stat.IntVariableValue));
        case AiValueType::Float: return AIValue(stat.FloatValue);
        case AiValueType::FloatVariable: return AIValue(Engine::Ref<Engine::Object>(stat.FloatVariableValue));
        case AiValueType::Boolean: return AIValue(stat.BoolValue);
        case AiValueType::GameEvent: return AIValue(Engine::Ref<Engine::Object>(stat.GameEventValue));
        case AiValueType::SceneObject: return AIValue(Engine::Ref<Engine::Object>(stat.SceneObjectValue));
        case AiValueType::Vector2: return AIValue(stat.Vector2Value);
        case AiValueType::Vector3: return AIValue(stat.Vector3Value);
        case AiValueType::Quaternion: return AIValue(stat.QuaternionValue);
    }
    return std::nullopt;  // no kind, or several
}

}  // namespace

void AIContext::Describe(Engine::TypeBuilder<AIContext>& t) {
    t.Base<Engine::Asset>();
    t.Field("StoredValues", &AIContext::StoredValues);
}

void AIContext::Set(std::string_view name, const AIValue& value) {
    auto it = RunTimeValues.find(name);
    if (it != RunTimeValues.end()) it->second = value;
    else RunTimeValues.emplace(std::string(name), value);
}

bool AIContext::Add(std::string_view name, Engine::Object* value) {
    // The name decides, not the value: a name that holds a null reference still counts as taken.
    if (RunTimeValues.find(name) != RunTimeValues.end()) {
        Engine::Log::Error("AIContext '" + Name() + "': Add of '" + std::string(name) +
                               "', which is already set; the value there is kept",
                           this);
        return false;
    }
    RunTimeValues.emplace(std::string(name), AIValue(Engine::Ref<Engine::Object>(value)));
    return true;
}

// The pointer leads into the map, so a later Set of the same name changes what it shows. A typed
// pointer from the template Get must not be kept across a Set that may change the kind.
const AIValue* AIContext::Get(std::string_view name) const {
    auto it = RunTimeValues.find(name);
    return it == RunTimeValues.end() ? nullptr : &it->second;
}

void AIContext::Load() {
    for (std::size_t i = 0; i < StoredValues.size(); ++i) {
        const AIStat& stat = StoredValues[i];
        const std::optional<AIValue> value = StoredValue(stat);
        if (stat.ID.empty() || !value) {
            Engine::Log::Warning("AIContext '" + Name() + "': StoredValues [" + std::to_string(i) + "] " +
                                     (stat.ID.empty() ? "has no ID" : "'" + stat.ID + "' has no single UsedType") +
                                     "; skipped",
                                 this);
            continue;
        }
        // Because this is Set and not Add, two entries with the same ID give no message and the
        // later one wins.
        Set(stat.ID, *value);
    }
}

}  // namespace Quillfen::AI
