#pragma once
// The named values an NPC's actions exchange (targets, points), as an asset:
// every controller that refers to the same context shares its values.
// RunTimeValues starts empty with the asset and is never cleared; Load copies
// the authored StoredValues in by ID.
//
// Lookups take a string_view and never allocate; setting a name that is
// already there replaces the value in place, so steady use allocates nothing.
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "ai/tree/ai_stat.h"
#include "engine/asset/asset.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::AI {

/// A run-time value: a scene object, component or asset, or a plain value.
using AIValue = std::variant<Engine::Ref<Engine::Object>, Engine::Vector3, Engine::Vector2, Engine::Quaternion, float,
                             std::int32_t, bool>;

class AIContext : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<AIContext>& t);

    std::vector<AIStat> StoredValues;                            ///< Authored named values.
    std::map<std::string, AIValue, std::less<>> RunTimeValues;  ///< What the actions read and write.

    /// Stores `value` under `name`, replacing a value already there.
    void Set(std::string_view name, const AIValue& value);
    /// Adds a scene object, component or asset under a name not used yet. An existing
    /// name is the caller's mistake: logged as an error, the old value kept, false returned.
    bool Add(std::string_view name, Engine::Object* value);
    /// The value under `name`, null when there is none.
    const AIValue* Get(std::string_view name) const;
    /// The value under `name` if it is a T: an object type gives T* (null for absent,
    /// another kind, a destroyed object), a plain value type gives const T* (null likewise).
    template <class T>
    auto Get(std::string_view name) const;
    /// Copies the authored StoredValues in (by ID, the field UsedType names); a value
    /// without an ID or with a UsedType that is not exactly one kind is skipped with a warning.
    void Load();
};

template <class T>
auto AIContext::Get(std::string_view name) const {
    const AIValue* value = Get(name);
    if constexpr (std::is_base_of_v<Engine::Object, T>) {
        const auto* ref = value ? std::get_if<Engine::Ref<Engine::Object>>(value) : nullptr;
        return ref ? dynamic_cast<T*>(ref->Get()) : static_cast<T*>(nullptr);
    } else {
        return value ? std::get_if<T>(value) : static_cast<const T*>(nullptr);
    }
}

}  // namespace Quillfen::AI
