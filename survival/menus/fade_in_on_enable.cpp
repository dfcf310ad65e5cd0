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

void FadeInOnEnable::OnEnable() {
    if (auto* group = gameObject()->GetComponent<Engine::UI::CanvasGroup>()) group->alpha = Seconds > 0 ? 0.0f : 1.0f;
}

void FadeInOnEnable::Update() {
    auto* group = gameObject()->GetComponent<Engine::UI::CanvasGroup>();
    if (!group || group->alpha >= 1) return;
    const float step = Seconds > 0 ? world().time().deltaTime() / Seconds : 1.0f;
    group->alpha = std::min(1.0f, group->alpha + step);
}

}  // namespace Quillfen::UI
