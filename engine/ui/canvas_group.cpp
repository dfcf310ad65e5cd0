/*
 * Registers the group's opacity and pointer switch with the reflection system, on top of
 * Component.
 */
#include "engine/ui/canvas_group.h"

#include "engine/reflect/describe.h"

namespace Engine::UI {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Base<Component>();
    t.Field("Alpha", &CanvasGroup::alpha);
    t.Field("BlocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace Engine::UI
