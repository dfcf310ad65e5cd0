#pragma once
// Drains the survival values while active: stamina and morale fall at their
// rates; an exhausted stamina makes the same character's health fall instead; a
// health value at zero raises the death events and switches the drain off.
// Draining starts three seconds after each activation.
#include "core/data/float_reference.h"
#include "core/data/float_variable.h"
#include "core/events/game_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Quillfen::UI {

class DepleteOverTime final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DepleteOverTime>& t);

    /// Seconds after activation before anything drains.
    static constexpr float kCoolDownSeconds = 3.0f;

    Engine::Ref<Data::FloatVariable> KidHealth;       ///< The child's health.
    Engine::Ref<Data::FloatVariable> KidStamina;      ///< The child's stamina.
    Engine::Ref<Data::FloatVariable> KidMoral;        ///< The child's morale.
    Engine::Ref<Data::FloatVariable> PlayerHealth;    ///< The mother's health.
    Engine::Ref<Data::FloatVariable> PlayerStamina;   ///< The mother's stamina.
    Engine::Ref<Data::FloatVariable> PlayerMoral;     ///< The mother's morale.
    Engine::Ref<Events::GameEvent> DieEvent;          ///< Raised when either health is 0 or less.
    Engine::Ref<Events::GameEvent> PlayerDieEvent;    ///< Raised after DieEvent when only the mother died.
    Engine::Ref<Events::GameEvent> KidDieEvent;       ///< Raised after DieEvent when the child died.
    Data::FloatReference PlayerLoseHealthPerSec;      ///< Mother's health drain while exhausted, per second.
    Data::FloatReference PlayerLoseMoralPerSec;       ///< Mother's morale drain per second.
    Data::FloatReference PlayerLoseStaminaPerSec;     ///< Mother's stamina drain per second.
    Data::FloatReference KidLoseHealthPerSec;         ///< Child's health drain while exhausted, per second.
    Data::FloatReference KidLoseMoralPerSec;          ///< Child's morale drain per second.
    Data::FloatReference KidLoseStaminaPerSec;        ///< Child's stamina drain per second.
    Engine::Ref<Events::GameEvent> ComplainEvent;     ///< Raised once when the child's morale is used up.

    /// Switches itself off, with a logged error, when a value is missing.
    void OnSetup() override;
    void OnActivate() override;
    void OnFrame() override;

private:
    bool haveComplained = false;  ///< ComplainEvent has been raised; never reset.
    float coolDown = 0;           ///< Seconds left before draining starts.
};

}  // namespace Quillfen::UI
