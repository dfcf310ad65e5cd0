/*
 * Returns the bag, the survival values and the trait word to their starting state in one call.
 * Each reference is tested by itself, so one that is not set is skipped and the rest are still
 * reset.
 */
#include "survival/reset_all_stats.h"

#include "engine/reflect/describe.h"

namespace {

// InitialValue is only read, so repeating the reset gives the same result: a Value of 12 with an
// InitialValue of 100 becomes 100.
void ResetToInitial(const Engine::Ref<Quillfen::Data::FloatVariable>& variable) {
    if (auto* v = variable.Get()) v->Value = v->InitialValue;
}

}  // namespace

// The bag loop relies on DiscardItemAt(0) removing the front entry in the end; index 0 is valid as
// long as Item is not empty.
void ResetAllStats::ResetStatsFunction() {
    // Discarding unit by unit raises the bag's update event for each unit, as
    // any other discard does.
    if (auto* bag = Inventory.Get())
        while (!bag->Item.empty()) bag->DiscardItemAt(0);
    ResetToInitial(PlayerHealthVariable);
    ResetToInitial(PlayerStaminaVariable);
    ResetToInitial(PlayerMoralVariable);
    ResetToInitial(KidHealthVariable);
    ResetToInitial(KidStaminaVariable);
    ResetToInitial(KidMoralVariable);
    if (auto* word = Dominating.Get()) word->Value = "None";
}

void ResetAllStats::Describe(Engine::TypeBuilder<ResetAllStats>& t) {
    t.Base<Engine::Component>();
    t.Field("Inventory", &ResetAllStats::Inventory);
    t.Field("PlayerHealthVariable", &ResetAllStats::PlayerHealthVariable);
    t.Field("PlayerStaminaVariable", &ResetAllStats::PlayerStaminaVariable);
    t.Field("PlayerMoralVariable", &ResetAllStats::PlayerMoralVariable);
    t.Field("KidHealthVariable", &ResetAllStats::KidHealthVariable);
    t.Field("KidStaminaVariable", &ResetAllStats::KidStaminaVariable);
    t.Field("KidMoralVariable", &ResetAllStats::KidMoralVariable);
    t.Field("Dominating", &ResetAllStats::Dominating);
    t.Method("ResetStatsFunction", &ResetAllStats::ResetStatsFunction);
}
