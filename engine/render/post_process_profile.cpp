/*
 * Describes the profile and its three effect records to the reflection system by name. Each effect
 * has its own Describe, so the profile lists it as a single field.
 */
#include "engine/render/post_process_profile.h"

#include "engine/reflect/describe.h"

namespace Engine {

void ChromaticAberrationSettings::Describe(TypeBuilder<ChromaticAberrationSettings>& t) {
    t.Field("Active", &ChromaticAberrationSettings::Active);
    t.Field("Intensity", &ChromaticAberrationSettings::Intensity);
}

void ColorGradingSettings::Describe(TypeBuilder<ColorGradingSettings>& t) {
    t.Field("Active", &ColorGradingSettings::Active);
    t.Field("Saturation", &ColorGradingSettings::Saturation);
}

void VignetteSettings::Describe(TypeBuilder<VignetteSettings>& t) {
    t.Field("Active", &VignetteSettings::Active);
    t.Field("Intensity", &VignetteSettings::Intensity);
    t.Field("Color", &VignetteSettings::Color);
    t.Field("Smoothness", &VignetteSettings::Smoothness);
}

void PostProcessProfile::Describe(TypeBuilder<PostProcessProfile>& t) {
    t.Base<Asset>();
    // The records are held by value, so an inactive effect keeps its settings; Active only decides
    // whether the TryGet calls return it.
    t.Field("ChromaticAberration", &PostProcessProfile::ChromaticAberration);
    t.Field("ColorGrading", &PostProcessProfile::ColorGrading);
    t.Field("Vignette", &PostProcessProfile::Vignette);
    t.Field("Exposure", &PostProcessProfile::Exposure);
}

}  // namespace Engine
