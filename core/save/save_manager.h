#pragma once
// The save store: one JSON document per save name in the settings store.
// Savables register here; SaveCurrentState asks each to write its values with
// SaveObject, Load rebuilds the in-memory dictionary that HasKey and Get answer
// from and asks each savable to read its values back.
//
// A record value that is not finite (a vector, rotation or record holding an
// infinity) is logged and left out when saving. A stored text
// that is not JSON (numbers past a double and nesting deeper than 64 levels
// included), or a record whose tag names no known type or
// whose JSON does not fit it, is logged as an error naming the save and the
// key; a broken record is skipped, a broken document loads as empty, and the
// damaged text is copied under "<save>.damaged" (the log says where) when it
// is loaded, or at the latest before a save or a clear would overwrite it.
//
// When the settings store had to start afresh beside a damaged file, the store
// logs it when it first learns of it and raises StoreDamagedEvent at the next
// Load: the scene loads at its start, once the HUD listens, so the player is
// told even when the store was first touched before the HUD woke.
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/data/float_reference.h"
#include "core/data/float_variable.h"
#include "core/events/game_event.h"
#include "core/events/walk_safe_list.h"
#include "core/save/float_text.h"
#include "core/save/savable.h"
#include "core/save/save_data.h"
#include "engine/asset/asset.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace Engine {
template <class T> class TypeBuilder;
class SettingsStore;
}

namespace Quillfen {

class SaveManager : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<SaveManager>& t);

    Data::FloatReference PlayerHealth;  ///< The mother's health; no save while it is 0 or less.
    Data::FloatReference KidHealth;     ///< The child's health; no save while it is 0 or less.
    SaveCollection StoredData;          ///< Records of the current document.
    std::vector<Engine::Ref<Data::FloatVariable>> FloatVariables;  ///< Written first at every save, keyed by asset name.
    Engine::Ref<Events::GameEvent> SavedEvent;  ///< Raised once a save is stored (not when it is refused or fails).
    Engine::Ref<Events::GameEvent> StoreDamagedEvent;  ///< Raised once per run, at a Load, when the settings store was started afresh.

    /// Appends to the savables (no duplicate check). A savable that is an engine
    /// object (component or asset) is kept alive by the store until unregistered.
    void Register(ISavable& savable);
    /// Removes the first registration of `savable`, if any.
    void Unregister(ISavable& savable);

    bool HasKey(std::string_view key) const { return runTimeDict.find(key) != runTimeDict.end(); }
    /// The value loaded under `key` as T; the zero value of T when the key is absent
    /// (false, 0, the zero vector, the all-zero rotation, an empty record). A value
    /// of another type is logged as an error and also gives the zero value.
    template <class T> T Get(std::string_view key) const;

    /// Appends one record for `objectToSave` under `key` to StoredData; the
    /// dictionary is not touched. T must be float, bool or a registered save type.
    template <class T> void SaveObject(const T& objectToSave, std::string_view key);

    /// True when the settings store holds a non-empty text under `save`.
    bool HasSave(const std::string& save) const;
    /// Rebuilds the dictionary from the stored document, then calls every savable's Load;
    /// raises StoreDamagedEvent when the settings store's damage is not yet told.
    void Load(const std::string& saveID);
    /// The same as Load (for wired responses).
    void Init(const std::string& SaveID) { Load(SaveID); }
    /// Collects every record and stores the document, unless either health is 0 or
    /// less; raises SavedEvent once it is stored.
    void SaveCurrentState(const std::string& saveName);
    /// Stores the empty text under `SaveID`: the key stays, HasSave becomes false.
    void ClearSave(const std::string& SaveID);

    /// Where documents are stored; the program's shared settings store unless set.
    void UseStore(Engine::SettingsStore& store) { storeOverride = &store; }

    void OnBeforeUnload() override;

    /// A loaded value and its C++ type.
    struct StoredValue {
        std::type_index type = typeid(void);  ///< What the record was built as.
        std::shared_ptr<const void> value;    ///< The value itself.
    };

private:
    void SaveText(std::string_view type, std::string value, std::string_view key);
    void RefuseNotFinite(std::string_view key) const;
    void SaveValue(std::type_index type, const void* value, std::string_view key);
    void ReportWrongType(std::string_view key, std::type_index wanted) const;
    using Dictionary = std::map<std::string, StoredValue, std::less<>>;
    /// Reads a stored text into records and values, logging each damage; true when damaged.
    bool ReadDocument(const std::string& saveID, const std::string& text, SaveCollection& records, Dictionary& values) const;
    void KeepDamaged(const std::string& saveID, const std::string& text);
    /// Checks once per run, before the first write under `saveName`, a text that was never loaded.
    void KeepIfDamaged(const std::string& saveName);
    Engine::SettingsStore& Store() const;

    Dictionary runTimeDict;                          ///< What HasKey and Get answer from: the last load.
    /// In registration order; engine objects are shared. A savable may leave or join while the others are asked.
    WalkSafeList<std::shared_ptr<ISavable>> savables;
    std::set<std::string, std::less<>> checkedSaves;  ///< Save names whose stored text has been read this run.
    Engine::SettingsStore* storeOverride = nullptr;  ///< Set by UseStore; null for the shared store.
    /// The settings store reported its damage and StoreDamagedEvent is not yet raised. Set by
    /// Store(), which every reader reaches, hence mutable.
    mutable bool storeDamageUntold = false;
};

/// The value a saved value of type T reads as when nothing is stored.
template <class T>
T ZeroValue() {
    if constexpr (std::is_same_v<T, Engine::Quaternion>) return Engine::Quaternion(0, 0, 0, 0);
    else if constexpr (std::is_same_v<T, Engine::Vector3>) return Engine::Vector3(0, 0, 0);
    else return T{};
}

template <class T> struct SharedConst : std::false_type { using Element = T; };
template <class E> struct SharedConst<std::shared_ptr<const E>> : std::true_type { using Element = E; };

template <class T>
T SaveManager::Get(std::string_view key) const {
    // Values that cannot be copied (detached asset records) are read as std::shared_ptr<const E>.
    using E = typename SharedConst<T>::Element;
    auto it = runTimeDict.find(key);
    if (it == runTimeDict.end()) return ZeroValue<T>();
    if (it->second.type != std::type_index(typeid(E))) {
        ReportWrongType(key, typeid(E));
        return ZeroValue<T>();
    }
    if constexpr (SharedConst<T>::value) return std::static_pointer_cast<const E>(it->second.value);
    else return *static_cast<const T*>(it->second.value.get());
}

template <class T>
void SaveManager::SaveObject(const T& objectToSave, std::string_view key) {
    if constexpr (std::is_same_v<T, float>) SaveText("float", FloatText(objectToSave), key);
    else if constexpr (std::is_same_v<T, bool>) SaveText("bool", objectToSave ? "True" : "False", key);
    else SaveValue(typeid(T), &objectToSave, key);
}

}  // namespace Quillfen
