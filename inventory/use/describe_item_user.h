/*
 * Registers the shared members on a builder for the concrete user type T, so that both variants
 * expose the same names from one list. Each variant's Describe calls this first and then adds its
 * own members.
 */
#pragma once
// The shared fields and operations of both item users, for their Describe
// (.cpp files only: it pulls in describe.h).
#include "engine/reflect/describe.h"
#include "inventory/use/item_user.h"

namespace Quillfen::Player {

// T must itself provide UseItem, ItemSelected and ItemDeselected: the base class has none of them,
// and naming them through T binds each variant's own version.
template <class T>
void ItemUser::DescribeShared(Engine::TypeBuilder<T>& t) {
    // The type of t depends on T, so the word template is needed for the angle bracket to parse as
    // an argument list.
    t.template Base<Engine::Component>();
    t.Field("Inventory", &T::Inventory);
    t.Field("KidHealth", &T::KidHealth);
    t.Field("KidStamina", &T::KidStamina);
    t.Field("KidMoral", &T::KidMoral);
    t.Field("MaxHealth", &T::MaxHealth);
    t.Field("MaxStamina", &T::MaxStamina);
    t.Field("MaxMoral", &T::MaxMoral);
    t.Field("PlayerHealth", &T::PlayerHealth);
    t.Field("PlayerStamina", &T::PlayerStamina);
    t.Field("PlayerMoral", &T::PlayerMoral);
    t.Field("UpdateInventory", &T::UpdateInventory);
    t.Field("ItemUseState", &T::ItemUseState);
    t.Field("PlayerFedEvent", &T::PlayerFedEvent);
    t.Field("KidFedEvent", &T::KidFedEvent);
    t.Field("BothFedEvent", &T::BothFedEvent);
    t.Field("ItemIndexUsed", &T::ItemIndexUsed);
    t.Field("EnumPointer", &T::EnumPointer);
    t.Field("TapCount", &T::TapCount);
    t.Method("DiscardItem", &T::DiscardItem);
    t.Method("CheckCondition", &T::CheckCondition);
    t.Method("HaveCombinationRecipe", &T::HaveCombinationRecipe);
    t.Method("UseItem", &T::UseItem);
    t.Method("ItemSelected", &T::ItemSelected);
    t.Method("ItemDeselected", &T::ItemDeselected);
}

}  // namespace Quillfen::Player
