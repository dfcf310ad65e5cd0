/*
 * Registers the light's fields and SetIntensity with the reflection builder, on top of what
 * Component registers; SetColor is not registered.
 */
#include "engine/render/light.h"

#include "engine/reflect/describe.h"

namespace Engine {

void Light::Describe(TypeBuilder<Light>& t) {
    t.Base<Component>();
    t.Field("Type", &Light::Type);
    t.Field("Color", &Light::Color);
    t.Field("Intensity", &Light::Intensity);
    t.Field("Range", &Light::Range);
    t.Field("Shadows", &Light::Shadows);
    t.Field("ShadowStrength", &Light::ShadowStrength);
    t.Method("SetIntensity", &Light::SetIntensity);
}

}  // namespace Engine
