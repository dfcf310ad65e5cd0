/*
 * Applies two run settings and switches on one of two notes when the component begins. The headset
 * is asked about once, so plugging one in later does not swap the notes.
 */
#include "survival/menus/headphones_recommended_screen.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "services/platform/android_extensions.h"

namespace Quillfen::Polish {

void HeadphonesRecommendedScreen::Describe(Engine::TypeBuilder<HeadphonesRecommendedScreen>& t) {
    t.Base<Engine::Component>();
    t.Field("ifHeadphones", &HeadphonesRecommendedScreen::ifHeadphones);
    t.Field("ifNoHeadphones", &HeadphonesRecommendedScreen::ifNoHeadphones);
}

void HeadphonesRecommendedScreen::OnBegin() {
    // Both settings live on the world's time object, and nothing here puts them back.
    world().time().aimedFrameRate = 60;
    world().time().keepScreenAwake = true;
    const bool headset = Platform::AndroidExtensions::HasHeadset();
    if (Engine::GameObject* on = ifHeadphones.Get()) on->SetActive(headset);
    if (Engine::GameObject* off = ifNoHeadphones.Get()) off->SetActive(!headset);
}

}  // namespace Quillfen::Polish
