/*
 * Writes the pick-ups lying in the world to the save store and rebuilds them from it. OnBegin
 * registers the loader and, when the store already has the key, puts the authored pick-ups away
 * before Load spawns the recorded ones. Save searches the world afresh rather than keeping a list.
 * The two directions meet in the item number: Save writes Item->ID and Load uses it as an index
 * into AllItems, so a kind's ID must equal its place in that list.
 */
#include "player/item_layout/item_loader.h"

#include <cstdio>
#include <unordered_set>
#include <vector>

#include "core/save/storable_collection.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "player/pickup/item_pick_up.h"

using Quillfen::Player::PickUpItemTutorial;

// Rounds to one decimal, so 1.26 reads as 1.3 and close neighbours of one name can share an ID.
// Load uses the ID only in its error messages.
std::string ItemLoader::PositionText(Engine::Vector3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

bool ItemLoader::InScene() const { return !IsDestroyed() && entity(); }

void ItemLoader::OnBegin() {
    Quillfen::SaveManager* store = SaveManager.Get();
    if (!store) {
        Engine::Log::Error("ItemLoader: SaveManager is not set; the world's items are neither saved nor restored",
                           this);
        return;
    }
    // Registering comes before the key check, so a scene without saved items still takes part in
    // the next save.
    store->Register(*this);
    if (!store->HasKey(saveID)) return;
    // The saved layout replaces the authored one: the authored pick-ups are
    // switched off and taken out of the world, so they are neither shown,
    // taken nor saved again beside their saved copies.
    std::vector<PickUpItemTutorial*> authored;
    world().FindAll(authored);
    for (PickUpItemTutorial* pickUp : authored) {
        pickUp->SetEnabled(false);
        // ItemObject may differ from the object carrying the pick-up, so both are switched off.
        if (Engine::GameObject* object = pickUp->ItemObject.Get()) object->SetActive(false);
        if (Engine::GameObject* own = pickUp->entity().Get()) own->SetActive(false);
    }
    // Must follow the loop above, or the search would also find the freshly placed copies and
    // switch them off.
    Load();
}

// Only adds objects to the world; clearing the authored ones first is the caller's part.
void ItemLoader::Load() {
    Quillfen::SaveManager* store = SaveManager.Get();
    if (!store || !InScene() || !store->HasKey(saveID)) return;
    const Quillfen::Player::ItemList* list = AllItems.Get();
    if (!list) {
        Engine::Log::Error("ItemLoader: AllItems is not set; the saved items cannot be placed", this);
        return;
    }
    const auto saved = store->Get<Quillfen::StorableCollection<ItemIDPair>>(saveID);
    for (const ItemIDPair& pair : saved.Collection) {
        const int id = pair.Item.ItemID;
        const Quillfen::Player::Item* kind =
            id >= 0 && static_cast<std::size_t>(id) < list->AllItems.size() ? list->AllItems[static_cast<std::size_t>(id)].Get()
                                                                             : nullptr;
        if (!kind) {
            Engine::Log::Error("ItemLoader: saved item '" + pair.ID + "' has ItemID " + std::to_string(id) +
                                   ", which is not in the list of all items; it is left out",
                               this);
            continue;
        }
        if (kind->WorldModel.empty()) {
            Engine::Log::Error("ItemLoader: item " + std::to_string(id) + " ('" + kind->Name +
                                   "') has no WorldModel; saved item '" + pair.ID + "' is left out",
                               this);
            continue;
        }
        world().Spawn(kind->WorldModel, pair.Item.Position, Engine::Quaternion(1, 0, 0, 0));
    }
}

void ItemLoader::Save() {
    Quillfen::SaveManager* store = SaveManager.Get();
    // A loader whose scene is gone must not write, or it would replace the saved items with what
    // it finds now.
    if (!store || !InScene()) return;
    Quillfen::StorableCollection<ItemIDPair> collection;
    std::vector<PickUpItemTutorial*> pickUps;
    world().FindAll(pickUps);
    // One record per item object: a switched-off, taken or second pick-up of
    // the same object adds nothing.
    std::unordered_set<const Engine::GameObject*> recorded;
    for (const PickUpItemTutorial* pickUp : pickUps) {
        if (!pickUp->IsLive() || pickUp->IsTaken() || !pickUp->Item) continue;
        const Engine::GameObject* object = pickUp->entity().Get();
        if (!recorded.insert(object).second) continue;
        const Engine::Vector3 at = object->placement().position();
        collection.Collection.push_back({object->Name() + "_" + PositionText(at), {pickUp->Item->ID, at}});
    }
    // Written even when empty: once everything is taken, the key still exists, so the next start
    // puts the authored items away and spawns none.
    store->SaveObject(collection, saveID);
}

void ItemState::Describe(Engine::TypeBuilder<ItemState>& t) {
    t.Field("ItemID", &ItemState::ItemID);
    t.Field("Position", &ItemState::Position);
}

void ItemIDPair::Describe(Engine::TypeBuilder<ItemIDPair>& t) {
    t.Field("ID", &ItemIDPair::ID);
    t.Field("Item", &ItemIDPair::Item);
}

void ItemLoader::Describe(Engine::TypeBuilder<ItemLoader>& t) {
    t.Base<Engine::Component>();
    t.Field("SaveManager", &ItemLoader::SaveManager);
    t.Field("AllItems", &ItemLoader::AllItems);
}
