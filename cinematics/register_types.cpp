#include "cinematics/register_types.h"

#include "cinematics/animation_holder.h"
#include "cinematics/character_fade.h"
#include "cinematics/fade_animation.h"
#include "engine/reflect/describe.h"

namespace Quillfen {

void RegisterCinematicsTypes(Engine::TypeRegistry& r) {
    using namespace Animations;
    Engine::Register<FadeAnimation>(r, "Quillfen.Animations.FadeAnimation");
    Engine::Register<AnimationHolder>(r, "Quillfen.Animations.AnimationHolder");
    Engine::Register<CharacterFade>(r, "Quillfen.Animations.CharacterFade");
}

}  // namespace Quillfen
