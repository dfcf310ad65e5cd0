/*
 * Takes an item from a press to the bag. The press starts a walk to ItemObject and notes the
 * wanted object in the shared PickingUpBool; the overlap callback then leads through Reach to
 * AddAndRemove, which fills the bag and removes the object once it counts as taken. The tutorial
 * and ordinary variants differ in when they act and in what follows a take. AddItemClick skips the
 * walk and adds on the press itself.
 */
#include "player/pickup/item_pick_up.h"

#include "engine/core/pointer_event_data.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "inventory/tutorial/tutorial_continue.h"
#include "player/player_input_handler.h"

namespace Quillfen::Player {

// Clearing also drops Target, so no old target holds back a later pick-up. Setting leaves Target
// alone; the caller fills it in.
void ItemPickUp::SetPickingUp(bool value) const {
    PickingUpBool* flag = IsPickingUpBool.Get();
    if (!flag) return;
    flag->IsPickingUp = value;
    if (!value) flag->Target = {};
}

void ItemPickUp::OnPointerDown(Engine::PointerEventData& data) {
    if (data.used) return;
    const PlayerInputHandler* handler = world().FindFirst<PlayerInputHandler>();
    CharacterMovement* mother = handler ? handler->MovementController.Get() : nullptr;
    Engine::GameObject* target = ItemObject.Get();
    if (!mother || !target) {
        Engine::Log::Warning(std::string(mother ? "ItemObject is not set" : "no tap input handler with a mover") +
                                 "; nobody walks to the item",
                             this);
        return;
    }
    mother->CalculatePath(target->placement().position());
    SetPickingUp(true);
    // A later press replaces the target: after bread and then an apple, passing through the
    // bread's trigger no longer takes the bread.
    if (PickingUpBool* flag = IsPickingUpBool.Get()) flag->Target = ItemObject;
}

void ItemPickUp::OnOverlapStay(Engine::Collider&) {
    const PickingUpBool* flag = IsPickingUpBool.Get();
    const Engine::GameObject* target = flag ? flag->Target.Get() : nullptr;
    // Another item's trigger on the way is ignored. Without a flag object or a target this test
    // lets the overlap through, and Reach decides.
    if (target && target != ItemObject.Get()) return;
    Reach();
}

void ItemPickUp::Reach() {
    if (!ActsNow() || IsTaken()) return;
    // Merely walking into the trigger takes nothing; a pick-up must have been started. The flag is
    // cleared afterwards even if the bag refused the item, so a lasting overlap does not try again
    // each time.
    if (const PickingUpBool* flag = IsPickingUpBool.Get(); flag && flag->IsPickingUp) AddAndRemove();
    SetPickingUp(false);
}

void ItemPickUp::AddAndRemove() {
    Player::Inventory* bag = Inventory.Get();
    const Player::Item* kind = Item.Get();
    if (!bag || !kind) {
        Engine::Log::Error(std::string(bag ? "Item" : "Inventory") + " is not set; nothing is picked up", this);
        return;
    }
    if (bag->AddItem(*kind)) {
        // Counts only what the bag accepted, one per call.
        ++addedAmount;
        SetPickingUp(false);
    }
    if (IsTaken()) {
        // Switched off at once, so a save later in this frame no longer finds it.
        if (Engine::GameObject* object = ItemObject.Get()) {
            object->SetActive(false);
            world().Destroy(*object);
        }
        // Raised after the item is in the bag and its object is switched off, so listeners see the
        // finished take.
        if (Events::GameEvent* e = PickingUpItem.Get()) {
            e->Raise();
            SetPickingUp(false);
        }
    }
    AfterTake();
}

// An unset flag counts as outside the tutorial here, but PickUpItemTutorial then does nothing. If
// both share one flag, exactly one of them acts.
bool AddItemClickAndRemove::ActsNow() const {
    const InTutorialBool* tutorial = TutorialBool.Get();
    return !(tutorial && tutorial->InTutorial);
}

bool PickUpItemTutorial::ActsNow() const {
    const InTutorialBool* tutorial = IsInTutorialBool.Get();
    return tutorial && tutorial->InTutorial;
}

void PickUpItemTutorial::AfterTake() { ContinueTutorialStep(Continue, RaiseEventInt); }

void AddItemClick::OnPointerDown(Engine::PointerEventData& data) {
    if (data.used) return;
    Player::Inventory* bag = Inventory.Get();
    const Player::Item* kind = Item.Get();
    // Nothing is removed from the world, so each unused press asks the bag for one more.
    if (bag && kind) bag->AddItem(*kind);
}

template <class T>
void ItemPickUp::DescribeShared(Engine::TypeBuilder<T>& t) {
    t.template Base<Engine::Component>();
    t.Field("Item", &T::Item);
    t.Field("Inventory", &T::Inventory);
    t.Field("ItemObject", &T::ItemObject);
    t.Field("AddAmount", &T::AddAmount);
    t.Field("PickingUpItem", &T::PickingUpItem);
    t.Field("IsPickingUpBool", &T::IsPickingUpBool);
    t.Field("addedAmount", &T::addedAmount);
    t.Method("AddAndRemove", &T::AddAndRemove);
}

void AddItemClickAndRemove::Describe(Engine::TypeBuilder<AddItemClickAndRemove>& t) {
    DescribeShared(t);
    t.Field("TutorialBool", &AddItemClickAndRemove::TutorialBool);
}

void PickUpItemTutorial::Describe(Engine::TypeBuilder<PickUpItemTutorial>& t) {
    DescribeShared(t);
    t.Field("RaiseEventInt", &PickUpItemTutorial::RaiseEventInt);
    t.Field("Continue", &PickUpItemTutorial::Continue);
    t.Field("IsInTutorialBool", &PickUpItemTutorial::IsInTutorialBool);
}

void AddItemClick::Describe(Engine::TypeBuilder<AddItemClick>& t) {
    t.Base<Engine::Component>();
    t.Field("Item", &AddItemClick::Item);
    t.Field("Inventory", &AddItemClick::Inventory);
}

}  // namespace Quillfen::Player
