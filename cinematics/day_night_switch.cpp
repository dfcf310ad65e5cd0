/*
 * Publishes the two material references to reflection; there is no other logic.
 */
#include "cinematics/day_night_switch.h"

#include "engine/reflect/describe.h"

void DayNightSwitch::Describe(Engine::TypeBuilder<DayNightSwitch>& t) {
    t.Base<Engine::Component>();
    t.Field("Day", &DayNightSwitch::Day);
    t.Field("Night", &DayNightSwitch::Night);
}
