#pragma once
// Items lying in the world. A tap on the item walks the mother to it and sets
// the shared pick-up flag; the next trigger contact of any item clears the
// flag, and the item touched takes one unit into the bag if the flag was set.
// The item object holds AddAmount units and is destroyed once all are taken.
// A contact that began before the walk (an item dropped at the mother's feet,
// which she still stands in) takes nothing unless it is the item walked to:
// staying in a trigger counts only for the walk's own target.
// The game's pick-up acts outside the tutorial, the tutorial's inside it; a
// world item carries both, and the tutorial's is the one the saved item
// layout records.
#include "core/events/game_event.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "inventory/inventory.h"
#include "inventory/item.h"
#include "inventory/item_flags.h"

namespace Quillfen::Player {

class ItemPickUp : public Engine::Component {
public:
    Engine::Ref<Player::Item> Item;                 ///< The kind this object holds.
    Engine::Ref<Player::Inventory> Inventory;       ///< The bag units go into.
    Engine::Ref<Engine::GameObject> ItemObject;     ///< The item in the world, walked to and destroyed.
    int AddAmount = 1;                              ///< Units the object holds, at least 1.
    Engine::Ref<Events::GameEvent> PickingUpItem;   ///< Raised when the last unit is taken; may be empty.
    Engine::Ref<PickingUpBool> IsPickingUpBool;     ///< The shared pick-up flag.
    int addedAmount = 0;                            ///< Units taken so far.

    /// All units taken: the object is gone (or going) from the world.
    bool IsTaken() const { return addedAmount >= AddAmount; }

    /// Walks the mother to the item (the press is left unused for the ground).
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnOverlapBegin(Engine::Collider&) override { Reach(); }
    void OnOverlapStay(Engine::Collider&) override;

    /// Takes one unit into the bag; destroys the object after the last.
    void AddAndRemove();

protected:
    template <class T> static void DescribeShared(Engine::TypeBuilder<T>& t);
    /// True when this variant acts now (inside or outside the tutorial).
    virtual bool ActsNow() const = 0;
    /// Called after every take, added or not.
    virtual void AfterTake() {}

private:
    void Reach();
    void SetPickingUp(bool value) const;
};

class AddItemClickAndRemove final : public ItemPickUp {
public:
    static void Describe(Engine::TypeBuilder<AddItemClickAndRemove>& t);
    Engine::Ref<InTutorialBool> TutorialBool;  ///< Contacts are ignored while the tutorial runs.

protected:
    bool ActsNow() const override;
};

class PickUpItemTutorial final : public ItemPickUp {
public:
    static void Describe(Engine::TypeBuilder<PickUpItemTutorial>& t);
    int RaiseEventInt = 0;                     ///< Tutorial step taken after each take.
    Engine::Ref<Engine::Component> Continue;   ///< The tutorial's step gate; may be empty.
    Engine::Ref<InTutorialBool> IsInTutorialBool;  ///< Contacts count only while the tutorial runs.

protected:
    bool ActsNow() const override;
    void AfterTake() override;
};

/// Adds its item to the bag when tapped: no walk, no removal.
class AddItemClick final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AddItemClick>& t);
    Engine::Ref<Player::Item> Item;            ///< The kind added.
    Engine::Ref<Player::Inventory> Inventory;  ///< The bag.
    void OnPointerDown(Engine::PointerEventData& data) override;
};

}  // namespace Quillfen::Player
