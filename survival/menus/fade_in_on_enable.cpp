/*
 * Raises the alpha of a CanvasGroup a little each frame until it is full. The alpha is the only
 * progress kept, so other code writing to it moves the fade.
 */
#include "survival/menus/fade_in_on_enable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/ui/canvas_group.h"

namespace Quillfen::UI {

void FadeInOnEnable::Describe(Engine::TypeBuilder<FadeInOnEnable>& t) {
    t.Base<Engine::Component>();
    t.Field("Seconds", &FadeInOnEnable::Seconds);
}

void FadeInOnEnable::OnActivate() {
    if (auto* group = entity()->FindComponent<Engine::UI::CanvasGroup>()) group->alpha = Seconds > 0 ? 0.0f : 1.0f;
}

void FadeInOnEnable::OnFrame() {
    auto* group = entity()->FindComponent<Engine::UI::CanvasGroup>();
    if (!group || group->alpha >= 1) return;
    // With Seconds 0.5, a frame of 0.1 s adds 0.2, so five such frames complete the fade.
    const float step = Seconds > 0 ? world().time().frameSeconds() / Seconds : 1.0f;
    group->alpha = std::min(1.0f, group->alpha + step);
}

}  // namespace Quillfen::UI
