#pragma once
// The scene's environment: which sky is shown (switchable at run time, e.g.
// day and night), distance fog. The first active one in the loaded scenes
// applies; without one the default sky and no fog are used.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/render/sky_material.h"

namespace Engine {

template <class T> class TypeBuilder;

class RenderSettings : public Component {
public:
    static void Describe(TypeBuilder<RenderSettings>& t);

    Ref<SkyMaterial> Sky;                 ///< The sky drawn by cameras that clear to the sky.
    bool FogEnabled = false;              ///< Distance fog on.
    bool FogColorFromSky = true;          ///< Fog takes the sky's horizon colour (and follows sky switches).
    Color FogColor{0.62f, 0.74f, 0.88f, 1};  ///< Colour far geometry fades to (linear), unless FogColorFromSky.
    float FogDensity = 0.01f;             ///< Exponential-squared density per world unit.

    /// Switches the sky (also reachable from wired responses).
    void SetSky(Ref<SkyMaterial> sky) { Sky = sky; }
};

}  // namespace Engine
