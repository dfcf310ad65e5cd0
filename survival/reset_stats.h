#pragma once
// The refill: sets each of the six survival values to its maximum.
#include "core/data/float_variable.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class ResetStats final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ResetStats>& t);

    Engine::Ref<Quillfen::Data::FloatVariable> KidHealth;      ///< The child's health.
    Engine::Ref<Quillfen::Data::FloatVariable> KidMoral;       ///< The child's morale.
    Engine::Ref<Quillfen::Data::FloatVariable> KidStamina;     ///< The child's stamina.
    Engine::Ref<Quillfen::Data::FloatVariable> PlayerHealth;   ///< The mother's health.
    Engine::Ref<Quillfen::Data::FloatVariable> PlayerMoral;    ///< The mother's morale.
    Engine::Ref<Quillfen::Data::FloatVariable> PlayerStamina;  ///< The mother's stamina.
    Engine::Ref<Quillfen::Data::FloatVariable> MaxHealth;      ///< Health maximum, shared by both.
    Engine::Ref<Quillfen::Data::FloatVariable> MaxMoral;       ///< Morale maximum, shared by both.
    Engine::Ref<Quillfen::Data::FloatVariable> MaxStamina;     ///< Stamina maximum, shared by both.

    /// Sets every value to the current value of its maximum.
    void ResetAllStats();
};
