/*
 * Uses the overlay's alpha as the progress of a fade and starts a scene load once it is full.
 * OnActivate finds and clears the image, OnFrame raises the alpha, and LoadLevel runs as a routine
 * that waits on the load. Without an image OnFrame returns early, so the load depends on the
 * overlay having one.
 */
#include "survival/menus/fade_in_to_level.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "survival/scene_loader.h"

namespace Quillfen::UI {

void FadeInToLevel::Describe(Engine::TypeBuilder<FadeInToLevel>& t) {
    t.Base<Engine::Component>();
    t.Field("LevelIndex", &FadeInToLevel::LevelIndex);
    t.Field("fadeOverlay", &FadeInToLevel::fadeOverlay);
    t.Field("loadNextSceneEvent", &FadeInToLevel::loadNextSceneEvent);
    t.Field("fadeTime", &FadeInToLevel::fadeTime);
}

void FadeInToLevel::OnActivate() {
    Engine::GameObject* overlay = fadeOverlay.Get();
    fadeImage = overlay ? Engine::Ref<Engine::UI::Image>(overlay->FindComponent<Engine::UI::Image>()) : nullptr;
    // Cleared before the overlay is switched on, so it does not appear in its authored colour
    // first.
    if (Engine::UI::Image* shown = fadeImage.Get()) shown->color = Engine::Color{0, 0, 0, 0};
    else Engine::Log::Error("FadeInToLevel: fadeOverlay has no Image to fade", this);
    if (overlay) overlay->SetActive(true);
    if (Events::GameEvent* event = loadNextSceneEvent.Get()) event->Raise();
}

void FadeInToLevel::OnFrame() {
    Engine::UI::Image* shown = fadeImage.Get();
    if (!shown) return;
    // A fade time of 0 or less would divide by zero: such a fade is done at once.
    const float step = fadeTime > 0 ? world().time().frameSeconds() / fadeTime : 1.0f;
    // With fadeTime 2, a frame of 0.1 s adds 0.05; the cap keeps the alpha from passing 1.
    shown->color.a = std::min(1.0f, shown->color.a + step);
    // The alpha stays full on later frames, so the flag is what keeps them from starting another
    // load.
    if (shown->color.a >= 1 && !loading) StartRoutine(LoadLevel(LevelIndex));
}

Engine::Routine FadeInToLevel::LoadLevel(int index) {
    loading = true;
    load = LoadSceneInBackground(world(), index, this);
    if (load) co_await *load;
}

}  // namespace Quillfen::UI
