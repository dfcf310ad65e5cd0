#pragma once
// Drives three effects of a post-processing profile from one character's
// survival values every frame: chromatic aberration intensity, saturation and
// vignette intensity and colour. Each effect follows the deficit of a chosen
// value (0 at its maximum, 1 at zero, not clamped: a value above its maximum
// gives a negative deficit) or, when not bound, a fixed default.
#include "core/data/float_variable.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/render/post_process_profile.h"

namespace Quillfen::PostProcessing {

class PostProcessingManager final : public Engine::Component {
public:
    /// The survival value an effect follows.
    enum class Stats { None = 0, Health = 1, Morale = 2, Stamina = 3 };

    static void Describe(Engine::TypeBuilder<PostProcessingManager>& t);

    Engine::Ref<Engine::PostProcessProfile> PostProcessProfile;  ///< The profile whose effect settings are written.
    float DefaultChromaticAbberation = 0;  ///< Intensity while the effect is not bound, 0..1.
    float DefaultVignette = 0;             ///< Vignette intensity while not bound, 0..1.
    float DefaultSaturation = 0;           ///< Saturation while not bound, -100..100.
    bool UseDepthOfField = false;          ///< Kept for authoring; no effect here.
    bool UseChromaticAbberation = false;   ///< Chromatic aberration follows ChromaticAbberationStats.
    bool UseVignette = false;              ///< The vignette follows VignetteStats.
    bool UseSaturation = false;            ///< Saturation follows SaturationStats.
    Stats ChromaticAbberationStats = Stats::None;  ///< Value driving the colour fringes.
    Stats VignetteStats = Stats::None;             ///< Value driving the vignette.
    Stats SaturationStats = Stats::None;           ///< Value driving saturation.
    Engine::Ref<Data::FloatVariable> Health;       ///< The character's health.
    Engine::Ref<Data::FloatVariable> Morale;       ///< The character's morale.
    Engine::Ref<Data::FloatVariable> Stamina;      ///< The character's stamina.
    Engine::Ref<Data::FloatVariable> MaxHealth;    ///< Health's maximum, above 0.
    Engine::Ref<Data::FloatVariable> MaxMorale;    ///< Morale's maximum, above 0.
    Engine::Ref<Data::FloatVariable> MaxStamina;   ///< Stamina's maximum, above 0.
    float MinSaturation = -100;                    ///< Saturation at an empty value.
    float MaxSaturation = 0;                       ///< Saturation at a full value.
    Engine::Color StartVignette{0, 0, 0, 1};       ///< Vignette colour at an empty value.
    Engine::Color EndVignette{0, 0, 0, 1};         ///< Vignette colour at a full value.

    /// The deficit of the named value as of the last frame; 0 for None.
    float StatsValue(Stats stats) const;

    void OnBegin() override;
    void OnFrame() override;

private:
    void ReadDeficits();

    Engine::ChromaticAberrationSettings* chromaticAberration = nullptr;  ///< Looked up at start.
    Engine::ColorGradingSettings* colorGrading = nullptr;                ///< Looked up at start.
    Engine::VignetteSettings* vignette = nullptr;                        ///< Looked up at start.
    float health = 0;   ///< 1 - Health / MaxHealth.
    float morale = 0;   ///< 1 - Morale / MaxMorale.
    float stamina = 0;  ///< 1 - Stamina / MaxStamina.
    bool hasChromaticAbberation = false;  ///< The profile holds the effect.
    bool hasVignette = false;             ///< The profile holds the effect.
    bool hasColorGrading = false;         ///< The profile holds the effect.
};

}  // namespace Quillfen::PostProcessing
