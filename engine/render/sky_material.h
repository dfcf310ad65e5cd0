#pragma once
// A sky: a gradient from the ground through the horizon to the zenith, a sun
// disc towards the directional light and, for night skies, stars. The sky also
// sets the ambient light (zenith colour from above, ground colour from below).
#include "engine/asset/asset.h"
#include "engine/math/math.h"

namespace Engine {

template <class T> class TypeBuilder;

class SkyMaterial : public Asset {
public:
    static void Describe(TypeBuilder<SkyMaterial>& t);

    Color ZenithColor{0.16f, 0.36f, 0.80f, 1};   ///< Straight up (linear).
    Color HorizonColor{0.62f, 0.74f, 0.88f, 1};  ///< At the horizon.
    Color GroundColor{0.22f, 0.21f, 0.19f, 1};   ///< Below the horizon.
    float Exponent = 0.5f;                       ///< Gradient curve: below 1 the zenith colour reaches lower.
    Color SunColor{1.0f, 0.85f, 0.6f, 1};        ///< Sun disc and glow.
    float SunSize = 2.5f;                        ///< Angular radius of the sun disc, degrees (0 hides it).
    float Stars = 0;                             ///< Star field density, 0 none .. 1 dense.
    float AmbientIntensity = 1;                  ///< Scales the ambient light the sky gives.
};

}  // namespace Engine
