#pragma once
// The saved layout of the items lying in the world. Saving records each world
// pick-up still lying there, once, with its kind and position under "Items";
// a scene started from a save removes the items authored into it and places
// the saved ones instead. Kinds are numbers in the master list; a saved number
// outside it is skipped with an error naming it.
#include <string>

#include "core/save/savable.h"
#include "core/save/save_manager.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "inventory/item_list.h"

/// The kind and place of one saved world item.
struct ItemState {
    static void Describe(Engine::TypeBuilder<ItemState>& t);
    int ItemID = 0;                     ///< The kind's number in the master list.
    Engine::Vector3 Position{0, 0, 0};  ///< World position of the pick-up.
    friend bool operator==(const ItemState&, const ItemState&) = default;
};

/// A saved world item under a readable name ("Bread_(1.0, 0.5, 2.0)"), never read back.
struct ItemIDPair {
    static void Describe(Engine::TypeBuilder<ItemIDPair>& t);
    std::string ID;  ///< The pick-up's object name, "_" and its position as text.
    ItemState Item;  ///< What lies there.
    friend bool operator==(const ItemIDPair&, const ItemIDPair&) = default;
};

class ItemLoader final : public Engine::Component, public ISavable {
public:
    static void Describe(Engine::TypeBuilder<ItemLoader>& t);
    static constexpr const char* saveID = "Items";

    Engine::Ref<Quillfen::SaveManager> SaveManager;        ///< The save store.
    Engine::Ref<Quillfen::Player::ItemList> AllItems;      ///< Every item kind, kind n at position n.

    void OnBegin() override;
    void Save() override;
    void Load() override;

    /// The position as it appears in a pair's ID: one decimal per component, in parentheses.
    static std::string PositionText(Engine::Vector3 p);

private:
    /// This loader's scene is still loaded (a loader of an unloaded scene stays registered with the store).
    bool InScene() const;
};
