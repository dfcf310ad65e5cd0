/*
 * Makes a light flicker around its starting intensity. OnBegin records the base values, OnFrame
 * starts the Flicker routine, and the routine steps the intensity until StopFlickering is set or
 * the light is gone. isFlickering stays set after either end, which is why OnFrame starts the
 * routine only once.
 */
#include "cinematics/light_flicker.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Effects {

void LightFlicker::Describe(Engine::TypeBuilder<LightFlicker>& t) {
    t.Base<Engine::Component>();
    t.Field("FireLight", &LightFlicker::FireLight);
    t.Field("MaxReduction", &LightFlicker::MaxReduction);
    t.Field("MaxIncrease", &LightFlicker::MaxIncrease);
    t.Field("position", &LightFlicker::position);
    t.Field("intenstity", &LightFlicker::intenstity);
    t.Field("isFlickering", &LightFlicker::isFlickering);
    t.Field("StopFlickering", &LightFlicker::StopFlickering);
    t.Field("RateDamping", &LightFlicker::RateDamping);
    t.Field("Strength", &LightFlicker::Strength);
}

void LightFlicker::OnBegin() {
    if (Engine::Light* light = FireLight.Get()) {
        position = light->placement().position();
        intenstity = light->intensity();
    }
}

void LightFlicker::OnFrame() {
    Engine::Light* light = FireLight.Get();
    if (!light) return;
    if (!StopFlickering && !isFlickering) StartRoutine(Flicker());
    // Repeated every frame, even after the flicker has ended, so any other move of the light is
    // undone.
    light->placement().SetPosition(position);
}

Engine::Routine LightFlicker::Flicker() {
    isFlickering = true;
    while (!StopFlickering) {
        Engine::Light* light = FireLight.Get();
        if (!light) co_return;
        // A light never goes below dark: a reduction past the base would make it take light away.
        aim = std::max(0.0f, world().random().Range(intenstity - MaxReduction, intenstity + MaxIncrease));
        // The share comes from the frame's length: Strength 10 at 0.02 s gives 0.2, which takes an
        // intensity of 1.0 with an aim of 1.3 to 1.06. The clamp keeps a long frame from
        // overshooting the aim.
        const float share = Engine::Clamp01(Strength * world().time().frameSeconds());
        light->SetIntensity(Engine::Lerp(light->intensity(), aim, share));
        // A wait of no time would step again within this frame, for ever.
        if (RateDamping > 0) co_await Engine::GameSeconds{RateDamping};
        else co_await Engine::NextFrame{};
    }
}

}  // namespace Quillfen::Effects
