// The saved item layout loaded into a world of the shipped game: its item
// kinds, their world models and the save store, as the game scene starts from
// a save. The input is the saved value of the layout record.
#include <memory>
#include <string>

#include "app/game_types.h"
#include "core/save/save_manager.h"
#include "core/save/storable_collection.h"
#include "engine/asset/asset_database.h"
#include "engine/content/content_error.h"
#include "engine/content/json_file.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/render/register_types.h"
#include "engine/storage/settings_store.h"
#include "fuzz/fuzz_support.h"
#include "inventory/item_list.h"
#include "player/item_layout/item_loader.h"

namespace {

struct Setup {
    Setup() {
        FuzzSupport::Quiet();
        Engine::RegisterGameTypes(registry);
        Engine::SettingsStore::UseDataDirectory(FuzzSupport::Scratch());
        // The record's type tag, as the game writes it.
        Quillfen::SaveManager writer;
        writer.SaveObject(Quillfen::StorableCollection<ItemIDPair>{}, ItemLoader::saveID);
        tag = writer.StoredData.Data.at(0).Type;
    }
    Engine::TypeRegistry registry;
    std::string tag;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    Engine::Json record = {{"Key", ItemLoader::saveID}, {"Type", setup.tag},
                           {"Value", std::string(FuzzSupport::Text(data, size))}};
    std::string document;
    try {
        document = Engine::Json({{"Data", Engine::Json::array({record})}}).dump();
    } catch (const Engine::Json::exception&) {
        return 0;  // not text the store could hold: the game never writes it
    }
    if (!Engine::SettingsStore::Shared().SetString("Auto", document)) std::abort();
    try {
        Engine::World world(setup.registry, QF_CONTENT_DIR);
        Engine::RegisterRenderLoaders(world.assets());
        Engine::RegisterGameLoaders(world.assets());
        auto store = world.assets().Load<Quillfen::SaveManager>("assets/game/SaveManager.asset");
        store->Load("Auto");
        Engine::GameObject& holder = world.CreateGameObject("Item Loader");
        holder.SetActive(false);
        auto& loader = holder.AddComponent<ItemLoader>();
        loader.SaveManager = store;
        loader.AllItems = world.assets().Load<Quillfen::Player::ItemList>("assets/game/Items.asset");
        holder.SetActive(true);
        world.Step(1.0f / 60);
        store->Unregister(loader);
    } catch (const Engine::ContentError&) {
    }
    if (!Engine::SettingsStore::Shared().DeleteKey("Auto.damaged")) std::abort();
    return 0;
}
