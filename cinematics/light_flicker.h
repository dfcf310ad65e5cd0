#pragma once
// A fire's light that flickers: every `RateDamping` seconds it picks a random
// aim around the intensity it started with and moves part of the way there,
// the more the higher `Strength`. The light is held at the place it started.
// Once `StopFlickering` has ended the flicker it does not come back.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/render/light.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Effects {

class LightFlicker : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LightFlicker>& t);

    Engine::Ref<Engine::Light> FireLight;  ///< The light that flickers; nothing happens without one.
    float MaxReduction = 0.3f;             ///< How far below the base intensity an aim may lie, >= 0.
    float MaxIncrease = 0.3f;              ///< How far above the base intensity an aim may lie, >= 0.
    Engine::Vector3 position{0, 0, 0};     ///< Run time: the light's world position at start.
    float intenstity = 1;                  ///< Run time: the light's intensity at start (the base).
    bool isFlickering = false;             ///< Run time: the flicker has been started (it is never cleared).
    bool StopFlickering = false;           ///< Ends the flicker at its next step.
    float RateDamping = 0.1f;              ///< Seconds between flicker steps; 0 or less steps every frame.
    float Strength = 10;                   ///< Responsiveness: the share of the way to the aim per second.

    /// The aim of the latest step: uniform in [base - MaxReduction, base + MaxIncrease], never below 0.
    float lastAim() const { return aim; }

    void OnBegin() override;
    void OnFrame() override;

private:
    Engine::Routine Flicker();

    float aim = 0;
};

}  // namespace Quillfen::Effects
