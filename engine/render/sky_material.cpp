/*
 * Registers a sky's colours, gradient exponent, sun, star and ambient settings by name with the
 * reflection system. It contains no drawing code; the values are plain fields with defaults in the
 * class.
 */
#include "engine/render/sky_material.h"

#include "engine/reflect/describe.h"

namespace Engine {

void SkyMaterial::Describe(TypeBuilder<SkyMaterial>& t) {
    t.Base<Asset>();
    t.Field("ZenithColor", &SkyMaterial::ZenithColor);
    t.Field("HorizonColor", &SkyMaterial::HorizonColor);
    t.Field("GroundColor", &SkyMaterial::GroundColor);
    t.Field("Exponent", &SkyMaterial::Exponent);
    t.Field("SunColor", &SkyMaterial::SunColor);
    t.Field("SunSize", &SkyMaterial::SunSize);
    t.Field("Stars", &SkyMaterial::Stars);
    t.Field("AmbientIntensity", &SkyMaterial::AmbientIntensity);
}

}  // namespace Engine
