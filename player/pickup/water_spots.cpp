/*
 * Each spot adds frame time to its own timer and tests it against a cool-down when something
 * enters its trigger. Neither handler looks at the collider, so whatever enters counts.
 */
#include "player/pickup/water_spots.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"

void DrinkWater::OnFrame() { timer += world().time().frameSeconds(); }

void DrinkWater::OnOverlapBegin(Engine::Collider&) {
    // An entry that comes too early leaves the timer running. With a cool-down of 5, one at 4.9 is
    // ignored and one at exactly 5 raises the event.
    if (timer < CooldownForDrinking) return;
    if (Quillfen::Events::GameEvent* e = DrinkWaterEvent.Get()) e->Raise();
    timer = 0;
}

void WaterEncouter::OnFrame() { timer += world().time().frameSeconds(); }

void WaterEncouter::OnOverlapBegin(Engine::Collider&) {
    if (!haveVisited) {
        haveVisited = true;
        return;
    }
    // Here exactly the cool-down is still too early. The first visit does not reset the timer, so
    // time since creation counts.
    if (timer <= CooldownForDrinkingWater) return;
    if (Quillfen::Data::FloatVariable* mother = PlayerStamina.Get()) mother->Value += PlayerStaminaGain;
    if (Quillfen::Data::FloatVariable* kid = KidStamina.Get()) kid->Value += KidStaminaGain;
    timer = 0;
}

void DrinkWater::Describe(Engine::TypeBuilder<DrinkWater>& t) {
    t.Base<Engine::Component>();
    t.Field("DrinkWaterEvent", &DrinkWater::DrinkWaterEvent);
    t.Field("CooldownForDrinking", &DrinkWater::CooldownForDrinking);
}

void WaterEncouter::Describe(Engine::TypeBuilder<WaterEncouter>& t) {
    t.Base<Engine::Component>();
    t.Field("CooldownForDrinkingWater", &WaterEncouter::CooldownForDrinkingWater);
    t.Field("PlayerStaminaGain", &WaterEncouter::PlayerStaminaGain);
    t.Field("KidStaminaGain", &WaterEncouter::KidStaminaGain);
    t.Field("PlayerStamina", &WaterEncouter::PlayerStamina);
    t.Field("KidStamina", &WaterEncouter::KidStamina);
}
