#pragma once
// Savables for the save store's tests: each writes and reads what its test
// gives it as functions.
#include <functional>
#include <memory>

#include "core/save/save_manager.h"
#include "engine/core/component.h"

namespace CoreTest {

struct ScriptedSavable final : ISavable {
    std::function<void()> save;  ///< Run by Save().
    std::function<void()> load;  ///< Run by Load().
    int saves = 0;
    int loads = 0;
    void Save() override {
        ++saves;
        if (save) save();
    }
    void Load() override {
        ++loads;
        if (load) load();
    }
};

/// A component that saves one float under its object's name.
class SavableComponent final : public Engine::Component, public ISavable {
public:
    Quillfen::SaveManager* store = nullptr;
    float value = 0;
    void Save() override { store->SaveObject(value, entity() ? entity()->Name() : std::string("gone")); }
    void Load() override {}
};

/// A save store over the temporary settings store, both healths above zero.
inline std::shared_ptr<Quillfen::SaveManager> MakeSaveManager() {
    auto store = std::make_shared<Quillfen::SaveManager>();
    store->SetName("SaveManager");
    store->PlayerHealth.Constant = 1;
    store->KidHealth.Constant = 1;
    return store;
}

}  // namespace CoreTest
