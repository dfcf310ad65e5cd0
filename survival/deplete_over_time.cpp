/*
 * Drains the stamina, morale and health of child and player over time. Setup checks that all six
 * shared values are present, each activation starts a cool-down, and after it every frame first
 * handles exhausted values, then drains, then tests for death. Stamina and morale drain
 * constantly, while health drains here only once the same character's stamina has run out.
 */
#include "survival/deplete_over_time.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen::UI {

namespace {

void Raise(const Engine::Ref<Events::GameEvent>& event) {
    if (Events::GameEvent* e = event.Get()) e->Raise();
}

}  // namespace

// OnFrame dereferences all six values unchecked, so one missing value switches the component off.
// Only the first missing field is logged.
void DepleteOverTime::OnSetup() {
    const std::pair<const char*, const Engine::Ref<Data::FloatVariable>*> values[] = {
        {"KidHealth", &KidHealth},       {"KidStamina", &KidStamina},       {"KidMoral", &KidMoral},
        {"PlayerHealth", &PlayerHealth}, {"PlayerStamina", &PlayerStamina}, {"PlayerMoral", &PlayerMoral},
    };
    for (const auto& [field, value] : values) {
        if (*value) continue;
        Engine::Ref<Engine::GameObject> owner = entity();
        Engine::Log::Error(std::string("DepleteOverTime on '") + (owner ? owner->Name() : std::string()) +
                               "': field '" + field + "' is not set; draining is off",
                           owner.Get());
        SetEnabled(false);
        return;
    }
}

// Every activation restarts the full cool-down, so reactivating the component delays the drain
// again.
void DepleteOverTime::OnActivate() { coolDown = kCoolDownSeconds; }

void DepleteOverTime::OnFrame() {
    const float dt = world().time().frameSeconds();
    if (coolDown > 0) {
        // The frame that uses up the cool-down still returns, and its surplus time is not carried
        // over; draining starts with the next frame.
        coolDown -= dt;
        return;
    }

    Data::FloatVariable& kidHealth = *KidHealth;
    Data::FloatVariable& kidStamina = *KidStamina;
    Data::FloatVariable& kidMoral = *KidMoral;
    Data::FloatVariable& playerHealth = *PlayerHealth;
    Data::FloatVariable& playerStamina = *PlayerStamina;
    Data::FloatVariable& playerMoral = *PlayerMoral;

    // An exhausted stamina hands the drain over to health in the same frame.
    if (kidStamina.Value <= 0) {
        // Brings back to 0 what the last drain took below it. With 0.01 left, a rate of 1 per
        // second and 0.02 second frames, stamina ends one frame at -0.01; the next frame resets it
        // and takes health instead.
        kidStamina.Value = 0;
        kidHealth.Value -= KidLoseHealthPerSec.Value() * dt;
    }
    if (playerStamina.Value <= 0) {
        playerStamina.Value = 0;
        playerHealth.Value -= PlayerLoseHealthPerSec.Value() * dt;
    }
    if (kidMoral.Value <= 0) {
        kidMoral.Value = 0;
        // The flag keeps the complaint from being raised again on each frame that morale sits at
        // 0.
        if (!haveComplained) {
            Raise(ComplainEvent);
            haveComplained = true;
        }
    }
    // The player's empty morale is only held at 0; it raises no event and costs no health.
    if (playerMoral.Value <= 0) playerMoral.Value = 0;

    // The drain runs after the checks, so an exhausted value sits one frame's
    // drain below 0 until the next frame's check sets it back.
    kidMoral.Value -= KidLoseMoralPerSec.Value() * dt;
    kidStamina.Value -= KidLoseStaminaPerSec.Value() * dt;
    playerMoral.Value -= PlayerLoseMoralPerSec.Value() * dt;
    playerStamina.Value -= PlayerLoseStaminaPerSec.Value() * dt;

    // Tested after this frame's health loss, so death is noticed in the frame it happens.
    if (kidHealth.Value <= 0 || playerHealth.Value <= 0) {
        Raise(DieEvent);
        // Stops the frame work, so the death events are not raised again on the next frame.
        SetEnabled(false);
        // The child is tested first: if both have run out, only the child's event follows the
        // general one.
        Raise(kidHealth.Value <= 0 ? KidDieEvent : PlayerDieEvent);
    }
}

// The six value names match the ones OnSetup reports when a field is unset, so keep the two in
// step.
void DepleteOverTime::Describe(Engine::TypeBuilder<DepleteOverTime>& t) {
    t.Base<Engine::Component>();
    t.Field("KidHealth", &DepleteOverTime::KidHealth);
    t.Field("KidStamina", &DepleteOverTime::KidStamina);
    t.Field("KidMoral", &DepleteOverTime::KidMoral);
    t.Field("PlayerHealth", &DepleteOverTime::PlayerHealth);
    t.Field("PlayerStamina", &DepleteOverTime::PlayerStamina);
    t.Field("PlayerMoral", &DepleteOverTime::PlayerMoral);
    t.Field("DieEvent", &DepleteOverTime::DieEvent);
    t.Field("PlayerDieEvent", &DepleteOverTime::PlayerDieEvent);
    t.Field("KidDieEvent", &DepleteOverTime::KidDieEvent);
    t.Field("PlayerLoseHealthPerSec", &DepleteOverTime::PlayerLoseHealthPerSec);
    t.Field("PlayerLoseMoralPerSec", &DepleteOverTime::PlayerLoseMoralPerSec);
    t.Field("PlayerLoseStaminaPerSec", &DepleteOverTime::PlayerLoseStaminaPerSec);
    t.Field("KidLoseHealthPerSec", &DepleteOverTime::KidLoseHealthPerSec);
    t.Field("KidLoseMoralPerSec", &DepleteOverTime::KidLoseMoralPerSec);
    t.Field("KidLoseStaminaPerSec", &DepleteOverTime::KidLoseStaminaPerSec);
    t.Field("ComplainEvent", &DepleteOverTime::ComplainEvent);
}

}  // namespace Quillfen::UI
