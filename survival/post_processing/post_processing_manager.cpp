/*
 * Turns survival values into effect settings in two stages each frame: ReadDeficits stores three
 * deficits, then OnFrame writes the chosen ones, or the fixed defaults, into the profile's
 * settings. StatsValue only picks among the stored deficits, so the reading has to come first. The
 * settings are looked up once in OnBegin, so a profile assigned later is not picked up.
 */
#include "survival/post_processing/post_processing_manager.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace Quillfen::PostProcessing {

namespace {

/// 1 - value / maximum; 0 when either asset is missing or the maximum is not above 0,
/// so a half-authored manager leaves the picture as it is rather than dividing by zero.
float Deficit(const Engine::Ref<Data::FloatVariable>& value, const Engine::Ref<Data::FloatVariable>& maximum) {
    const Data::FloatVariable* v = value.Get();
    const Data::FloatVariable* m = maximum.Get();
    // Written as a negated "above 0" so that a NaN maximum is turned away too.
    if (!v || !m || !(m->Value > 0)) return 0;
    // 75 of 100 gives 0.25, and 120 of 100 gives -0.2.
    return 1 - v->Value / m->Value;
}

// Linear in each channel, alpha included. t is not limited here, so the caller clamps it to stay
// between the two colours.
Engine::Color Blend(const Engine::Color& from, const Engine::Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace

void PostProcessingManager::Describe(Engine::TypeBuilder<PostProcessingManager>& t) {
    using M = PostProcessingManager;
    t.Base<Engine::Component>();
    t.Field("PostProcessProfile", &M::PostProcessProfile);
    t.Field("DefaultChromaticAbberation", &M::DefaultChromaticAbberation);
    t.Field("DefaultVignette", &M::DefaultVignette);
    t.Field("DefaultSaturation", &M::DefaultSaturation);
    t.Field("UseDepthOfField", &M::UseDepthOfField);
    t.Field("UseChromaticAbberation", &M::UseChromaticAbberation);
    t.Field("UseVignette", &M::UseVignette);
    t.Field("UseSaturation", &M::UseSaturation);
    t.Field("ChromaticAbberationStats", &M::ChromaticAbberationStats);
    t.Field("VignetteStats", &M::VignetteStats);
    t.Field("SaturationStats", &M::SaturationStats);
    t.Field("Health", &M::Health);
    t.Field("Morale", &M::Morale);
    t.Field("Stamina", &M::Stamina);
    t.Field("MaxHealth", &M::MaxHealth);
    t.Field("MaxMorale", &M::MaxMorale);
    t.Field("MaxStamina", &M::MaxStamina);
    t.Field("MinSaturation", &M::MinSaturation);
    t.Field("MaxSaturation", &M::MaxSaturation);
    t.Field("StartVignette", &M::StartVignette);
    t.Field("EndVignette", &M::EndVignette);
}

float PostProcessingManager::StatsValue(Stats stats) const {
    switch (stats) {
        case Stats::Health: return health;
        case Stats::Morale: return morale;
        case Stats::Stamina: return stamina;
        // None leaves the switch for the shared 0 below, as does a number outside the enum.
        case Stats::None: break;
    }
    return 0;
}

void PostProcessingManager::OnBegin() {
    Engine::PostProcessProfile* profile = PostProcessProfile.Get();
    // A missing profile and a missing effect both end as null, and the flags below record which
    // settings may be written.
    chromaticAberration = profile ? profile->TryGetChromaticAberration() : nullptr;
    colorGrading = profile ? profile->TryGetColorGrading() : nullptr;
    vignette = profile ? profile->TryGetVignette() : nullptr;
    hasChromaticAbberation = chromaticAberration != nullptr;
    hasColorGrading = colorGrading != nullptr;
    hasVignette = vignette != nullptr;
}

void PostProcessingManager::ReadDeficits() {
    health = Deficit(Health, MaxHealth);
    morale = Deficit(Morale, MaxMorale);
    stamina = Deficit(Stamina, MaxStamina);
}

// An effect the profile does not hold has nothing to write into; the others still follow.
void PostProcessingManager::OnFrame() {
    ReadDeficits();
    // The bound intensity is the raw deficit, without the clamp that saturation gets below.
    if (hasChromaticAbberation)
        chromaticAberration->Intensity =
            UseChromaticAbberation ? StatsValue(ChromaticAbberationStats) : DefaultChromaticAbberation;
    if (hasColorGrading) {
        // Clamping keeps the result between the two limits: with MaxSaturation 0 and MinSaturation
        // -100, a deficit of 0.25 gives -25, and a value above its maximum stays at 0.
        const float t = std::clamp(StatsValue(SaturationStats), 0.0f, 1.0f);
        colorGrading->Saturation = UseSaturation ? MaxSaturation + (MinSaturation - MaxSaturation) * t : DefaultSaturation;
    }
    if (hasVignette) {
        if (UseVignette) {
            const float deficit = StatsValue(VignetteStats);
            vignette->Intensity = deficit;
            // EndVignette comes first because it belongs to a full value, deficit 0; StartVignette
            // is reached at deficit 1. The colour uses a clamped deficit although the intensity
            // above does not.
            vignette->Color = Blend(EndVignette, StartVignette, std::clamp(deficit, 0.0f, 1.0f));
        } else {
            vignette->Intensity = DefaultVignette;
            // Without this, the last colour blended while the vignette was bound would remain
            // after UseVignette is switched off.
            vignette->Color = Engine::Color{0, 0, 0, 1};
        }
    }
}

}  // namespace Quillfen::PostProcessing
