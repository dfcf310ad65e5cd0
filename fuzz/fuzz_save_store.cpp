// The save store's load: any stored text, each record read back as every kind
// of record a save holds, and by the bag, whose saved counts are the largest
// numbers a save holds.
#include <cstdlib>
#include <memory>

#include "app/game_types.h"
#include "core/save/save_manager.h"
#include "core/save/storable_collection.h"
#include "engine/reflect/type_info.h"
#include "engine/storage/settings_store.h"
#include "inventory/inventory.h"
#include "inventory/item.h"
#include "inventory/item_list.h"
#include "player/item_layout/item_loader.h"
#include "story/marrowdale_dialog_runner.h"
#include "fuzz/fuzz_support.h"

namespace {

// Reads every record of the loaded document back as every kind a save holds:
// plain values, the bag, the item layout, the dialogue variables and node counts.
struct Reader final : ISavable {
    Quillfen::SaveManager* store = nullptr;
    void Save() override {}
    void Load() override {
        for (const Quillfen::SaveData& record : store->StoredData.Data) ReadAs(record.Key);
        ReadAs("PlayerInventoryID");
    }
    void ReadAs(const std::string& key) const {
        using Quillfen::StorableCollection;
        using Quillfen::StringPair;
        (void)store->Get<float>(key);
        (void)store->Get<bool>(key);
        (void)store->Get<Engine::Vector3>(key);
        (void)store->Get<Engine::Quaternion>(key);
        (void)store->Get<StorableCollection<int>>(key);
        (void)store->Get<StorableCollection<ItemIDPair>>(key);
        (void)store->Get<StorableCollection<StringPair<bool>>>(key);
        (void)store->Get<StorableCollection<StringPair<float>>>(key);
        (void)store->Get<StorableCollection<StringPair<std::string>>>(key);
        (void)store->Get<StorableCollection<Quillfen::Story::MarrowdaleDialogRunner::NodeCount>>(key);
    }
};

struct Setup {
    Setup() {
        FuzzSupport::Quiet();
        Engine::RegisterGameTypes(registry);
        Engine::SettingsStore::UseDataDirectory(FuzzSupport::Scratch());
        manager->PlayerHealth.Constant = 1;
        manager->KidHealth.Constant = 1;
        reader.store = manager.get();
        manager->Register(reader);
        // A light kind that stacks high, and a heavy one that does not stack.
        for (const auto& [weight, stack] : {std::pair{0.0f, 1000}, std::pair{4.5f, 1}}) {
            auto kind = std::make_shared<Quillfen::Player::Item>();
            kind->ID = static_cast<int>(kinds.size());
            kind->Weight = weight;
            kind->MaxStack = stack;
            list->AllItems.emplace_back(kind);
            kinds.push_back(std::move(kind));
        }
        bag->MaxItemWeight = 100;
        bag->MaxItemSlotsAvailable = 10;
        bag->AllItems = list;
        bag->SaveManager = manager;
        bag->OnAfterLoad();
    }
    void EmptyBag() {
        bag->Item.clear();
        bag->ItemCount.clear();
        bag->ItemSlotsUsed = 0;
        bag->CurrentWeight = 0;
    }
    Engine::TypeRegistry registry;
    std::shared_ptr<Quillfen::SaveManager> manager = std::make_shared<Quillfen::SaveManager>();
    Reader reader;
    std::vector<std::shared_ptr<Quillfen::Player::Item>> kinds;
    std::shared_ptr<Quillfen::Player::ItemList> list = std::make_shared<Quillfen::Player::ItemList>();
    std::shared_ptr<Quillfen::Player::Inventory> bag = std::make_shared<Quillfen::Player::Inventory>();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    Engine::SettingsStore& store = Engine::SettingsStore::Shared();
    // The scratch store is the harness's own: failing to write it is a broken setup, not a finding.
    if (!store.SetString("Auto", FuzzSupport::Text(data, size))) std::abort();
    setup.EmptyBag();
    setup.manager->Load("Auto");
    // Saving writes the document back; what was read must be writable and read the same way again.
    setup.manager->SaveCurrentState("Auto");
    setup.manager->Load("Auto");
    if (!store.DeleteKey("Auto.damaged")) std::abort();
    return 0;
}
