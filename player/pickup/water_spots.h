#pragma once
// Water on the way: a drinking spot that raises an event at most once per
// cool-down, and a water spot that restores both stamina values on every
// visit after the first.
#include "core/data/float_variable.h"
#include "core/events/game_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

/// Raises DrinkWaterEvent when something enters, at most once per cool-down.
class DrinkWater final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DrinkWater>& t);
    Engine::Ref<Quillfen::Events::GameEvent> DrinkWaterEvent;  ///< Raised on a drink.
    float CooldownForDrinking = 0;                             ///< Seconds between drinks.
    float timer = 0;                                           ///< Seconds since creation or the last drink.
    void OnFrame() override;
    void OnOverlapBegin(Engine::Collider& other) override;
};

/// The first entry only marks the spot visited; later entries after the
/// cool-down add the gains to both stamina values.
class WaterEncouter final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WaterEncouter>& t);
    float CooldownForDrinkingWater = 0;                     ///< Seconds between drinks.
    float PlayerStaminaGain = 0;                            ///< Added to the mother's stamina per drink.
    float KidStaminaGain = 0;                               ///< Added to the child's stamina per drink.
    Engine::Ref<Quillfen::Data::FloatVariable> PlayerStamina;  ///< The mother's stamina.
    Engine::Ref<Quillfen::Data::FloatVariable> KidStamina;     ///< The child's stamina.
    float timer = 0;                                        ///< Seconds since creation or the last drink.
    bool haveVisited = false;                               ///< Entered at least once.
    void OnFrame() override;
    void OnOverlapBegin(Engine::Collider& other) override;
};
