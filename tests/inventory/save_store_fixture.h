#pragma once
// A real save store for tests: a settings database in a fresh temporary
// folder, and save managers that write to it. The type registry with the core
// and inventory types (and their save types, and the sprites items use) is made once per test program.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "core/register_types.h"
#include "core/save/savable.h"
#include "core/save/save_manager.h"
#include "core/save/storable_collection.h"
#include "engine/reflect/type_info.h"
#include "engine/render/register_types.h"
#include "engine/ui/register_types.h"
#include "engine/storage/settings_store.h"
#include "inventory/register_types.h"

namespace QuillfenTest {

/// Registers the core and inventory types and the render and UI types they use.
inline void RegisterInventoryTestTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterRenderTypes(registry);
    Engine::RegisterUITypes(registry);
    Quillfen::RegisterCoreTypes(registry);
    Quillfen::RegisterInventoryTypes(registry);
}

inline Engine::TypeRegistry& InventoryTypes() {
    static Engine::TypeRegistry* registry = [] {
        auto* r = new Engine::TypeRegistry();
        RegisterInventoryTestTypes(*r);
        return r;
    }();
    return *registry;
}

class SaveStore {
public:
    SaveStore()
        : folder(std::filesystem::temp_directory_path() /
                 ("quillfen-inventory-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))),
          store((InventoryTypes(), folder / "settings.db")) {}
    ~SaveStore() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    /// A save manager on this store that allows saving (both healths above 0).
    std::shared_ptr<Quillfen::SaveManager> NewManager() {
        auto manager = std::make_shared<Quillfen::SaveManager>();
        manager->PlayerHealth.Constant = 1;
        manager->KidHealth.Constant = 1;
        manager->UseStore(store);
        return manager;
    }

    std::filesystem::path folder;
    Engine::SettingsStore store;

private:
    static inline int counter = 0;
};

/// Writes chosen integer lists under chosen keys, to make saves that no bag
/// would write (one key only, lists of different lengths).
class RecordWriter final : public ISavable {
public:
    explicit RecordWriter(Quillfen::SaveManager& manager) : manager(&manager) {}
    void Save() override {
        for (const auto& [key, list] : records) manager->SaveObject(Quillfen::StorableCollection<int>{list}, key);
    }
    void Load() override {}

    std::vector<std::pair<std::string, std::vector<int>>> records;  ///< Key and list, in writing order.

private:
    Quillfen::SaveManager* manager;
};

}  // namespace QuillfenTest
