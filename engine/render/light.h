#pragma once
// A light: directional (the sun, from its transform's forward, with soft
// shadows) or point (position, colour, intensity, range). Every value may be
// changed every frame.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace Engine {

template <class T> class TypeBuilder;

enum class LightType { Directional, Point };

class Light : public Component {
public:
    static void Describe(TypeBuilder<Light>& t);

    LightType Type = LightType::Directional;  ///< Kind of light.
    Engine::Color Color{1, 0.95f, 0.85f, 1};          ///< Linear colour.
    float Intensity = 1;                      ///< Multiplies the colour.
    float Range = 10;                         ///< Point lights: distance at which the light has faded out.
    bool Shadows = true;                      ///< Directional lights: casts shadows.
    float ShadowStrength = 0.85f;             ///< How dark shadows are, 0..1.

    float intensity() const { return Intensity; }
    void SetIntensity(float value) { Intensity = value; }
    void SetColor(Engine::Color value) { Color = value; }
};

}  // namespace Engine
