/*
 * Each frame blends the shared level with the one kept from the frame before, then maps the result
 * onto the wind zone's main strength.
 */
#include "cinematics/wind_controller.h"

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Effects {

void WindController::Describe(Engine::TypeBuilder<WindController>& t) {
    t.Base<Engine::Component>();
    t.Field("WindZone", &WindController::WindZone);
    t.Field("windIntensity", &WindController::windIntensity);
    t.Field("WindScaledRTPC", &WindController::WindScaledRTPC);
    t.Field("MinLeafForce", &WindController::MinLeafForce);
    t.Field("MaxLeafForce", &WindController::MaxLeafForce);
    t.Field("previousWindIntensity", &WindController::previousWindIntensity);
    t.Field("Strength", &WindController::Strength);
    t.Field("RateDamping", &WindController::RateDamping);
}

void WindController::OnFrame() {
    Engine::WindZone* wind = WindZone.Get();
    const Data::FloatVariable* level = WindScaledRTPC.Get();
    if (!wind || !level) return;
    // Weight of the old level: Strength 0.5 and a 0.02 s frame give 0.01, so a step from 0 to 1
    // lands on 0.99 at once.
    const float inertia = Engine::Clamp01(Strength * world().time().frameSeconds());
    windIntensity = Engine::Lerp(level->Value, previousWindIntensity, inertia);
    // Only the mapping is clamped; windIntensity carries an out-of-range level into the next
    // frame.
    wind->Main = Engine::Lerp(MinLeafForce, MaxLeafForce, Engine::Clamp01(windIntensity));
    previousWindIntensity = windIntensity;
}

}  // namespace Quillfen::Effects
