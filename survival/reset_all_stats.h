#pragma once
// The new-game reset: empties the bag unit by unit, puts the six survival
// values back to their initial values and clears the dominant-trait word.
#include "core/data/float_variable.h"
#include "core/data/string_variable.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "inventory/inventory.h"

class ResetAllStats final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ResetAllStats>& t);

    Engine::Ref<Quillfen::Player::Inventory> Inventory;          ///< The bag to empty.
    Engine::Ref<Quillfen::Data::FloatVariable> PlayerHealthVariable;   ///< The mother's health.
    Engine::Ref<Quillfen::Data::FloatVariable> PlayerStaminaVariable;  ///< The mother's stamina.
    Engine::Ref<Quillfen::Data::FloatVariable> PlayerMoralVariable;    ///< The mother's morale.
    Engine::Ref<Quillfen::Data::FloatVariable> KidHealthVariable;      ///< The child's health.
    Engine::Ref<Quillfen::Data::FloatVariable> KidStaminaVariable;     ///< The child's stamina.
    Engine::Ref<Quillfen::Data::FloatVariable> KidMoralVariable;       ///< The child's morale.
    Engine::Ref<Quillfen::Data::StringVariable> Dominating;            ///< Word of the child's dominant trait.

    /// Empties the bag, resets the six values, sets Dominating to "None".
    void ResetStatsFunction();
};
