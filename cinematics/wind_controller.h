#pragma once
// Moves the scene's wind with the wind's level, a shared value that sound and
// weather set: every frame the level eases from where it was towards the
// shared value (the higher `Strength`, the more inertia), and the wind's main
// strength is set between `MinLeafForce` (level 0) and `MaxLeafForce` (level 1).
#include "core/data/float_variable.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/wind_zone.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Effects {

class WindController : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WindController>& t);

    Engine::Ref<Engine::WindZone> WindZone;           ///< The scene's wind; nothing happens without one.
    float windIntensity = 0;                          ///< Run time: the wind's level this frame, 0..1 as used.
    Engine::Ref<Data::FloatVariable> WindScaledRTPC;  ///< The shared wind level; only 0..1 makes a difference.
    float MinLeafForce = 0.1f;                        ///< The wind's main strength at level 0.
    float MaxLeafForce = 1;                           ///< The wind's main strength at level 1.
    float previousWindIntensity = 0;                  ///< Run time: the level of the frame before.
    float Strength = 0.5f;                            ///< Inertia: Strength x frame seconds of 1 or more freezes the level.
    float RateDamping = 0;                            ///< Authored, not consulted.

    void OnFrame() override;
};

}  // namespace Quillfen::Effects
