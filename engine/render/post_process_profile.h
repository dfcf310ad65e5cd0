#pragma once
// The post-processing stack's settings: three effects, each held by the
// profile only when its `Active` flag is set. Cameras name the profile they
// use; components may change its values every frame.
#include "engine/asset/asset.h"
#include "engine/math/math.h"

namespace Engine {

template <class T> class TypeBuilder;

struct ChromaticAberrationSettings {
    static void Describe(TypeBuilder<ChromaticAberrationSettings>& t);
    bool Active = false;   ///< The profile holds this effect.
    float Intensity = 0;   ///< 0 none .. 1 strong colour fringes towards the edges.
};

struct ColorGradingSettings {
    static void Describe(TypeBuilder<ColorGradingSettings>& t);
    bool Active = false;   ///< The profile holds this effect.
    float Saturation = 0;  ///< -100 grey .. 0 unchanged .. 100 twice as saturated.
};

struct VignetteSettings {
    static void Describe(TypeBuilder<VignetteSettings>& t);
    bool Active = false;            ///< The profile holds this effect.
    float Intensity = 0;            ///< 0 none .. 1 strong darkening of the edges.
    Engine::Color Color{0, 0, 0, 1};        ///< Colour the edges go to.
    float Smoothness = 0.4f;        ///< Width of the fall-off, 0.01..1.
};

class PostProcessProfile : public Asset {
public:
    static void Describe(TypeBuilder<PostProcessProfile>& t);

    ChromaticAberrationSettings ChromaticAberration;  ///< Colour fringes.
    ColorGradingSettings ColorGrading;                ///< Saturation.
    VignetteSettings Vignette;                        ///< Darkened, tinted edges.
    float Exposure = 1;                               ///< Brightness before tone mapping.

    /// The effect's settings when the profile holds it, else null.
    ChromaticAberrationSettings* TryGetChromaticAberration() { return ChromaticAberration.Active ? &ChromaticAberration : nullptr; }
    ColorGradingSettings* TryGetColorGrading() { return ColorGrading.Active ? &ColorGrading : nullptr; }
    VignetteSettings* TryGetVignette() { return Vignette.Active ? &Vignette : nullptr; }
};

}  // namespace Engine
