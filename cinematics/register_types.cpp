/*
 * Enters the cinematics components, the holder asset and its binding struct into the type
 * registry, each under a fixed text name.
 */
#include "cinematics/register_types.h"

#include "cinematics/animation_controller.h"
#include "cinematics/animation_holder.h"
#include "cinematics/character_fade.h"
#include "cinematics/cutscene_data.h"
#include "cinematics/day_night_switch.h"
#include "cinematics/fade_animation.h"
#include "cinematics/light_enter.h"
#include "cinematics/light_flicker.h"
#include "cinematics/wind_controller.h"
#include "engine/reflect/describe.h"

namespace Quillfen {

void RegisterCinematicsTypes(Engine::TypeRegistry& r) {
    using namespace Animations;
    // The binding comes before the holder that lists it, and the holder before the picture that
    // refers to it.
    Engine::Register<FadeAnimation>(r, "Quillfen.Animations.FadeAnimation");
    Engine::Register<AnimationHolder>(r, "Quillfen.Animations.AnimationHolder");
    Engine::Register<CharacterFade>(r, "Quillfen.Animations.CharacterFade");
    Engine::Register<AnimationController>(r, "Quillfen.Animations.AnimationController");
    Engine::Register<CutsceneData>(r, "Quillfen.Animations.CutsceneData");
    Engine::Register<Effects::LightFlicker>(r, "Quillfen.Effects.LightFlicker");
    Engine::Register<Effects::WindController>(r, "Quillfen.Effects.WindController");
    // This class and the next are declared outside any namespace, so their registered names carry
    // no prefix, unlike those above.
    Engine::Register<LightEnter>(r, "LightEnter");
    Engine::Register<DayNightSwitch>(r, "DayNightSwitch");
}

}  // namespace Quillfen
