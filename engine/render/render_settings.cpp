/*
 * Describes the scene's environment component by name for reflection. SetSky is listed as a
 * method, so the sky can be switched by call as well as by field.
 */
#include "engine/render/render_settings.h"

#include "engine/reflect/describe.h"

namespace Engine {

void RenderSettings::Describe(TypeBuilder<RenderSettings>& t) {
    t.Base<Component>();
    t.Field("Sky", &RenderSettings::Sky);
    t.Field("FogEnabled", &RenderSettings::FogEnabled);
    t.Field("FogColorFromSky", &RenderSettings::FogColorFromSky);
    t.Field("FogColor", &RenderSettings::FogColor);
    t.Field("FogDensity", &RenderSettings::FogDensity);
    t.Method("SetSky", &RenderSettings::SetSky);
}

}  // namespace Engine
