/*
 * Reflects Graphic's base, colour and raycast flag; tint is left out as runtime state.
 */
#include "engine/ui/graphic.h"

#include "engine/reflect/describe.h"

namespace Engine::UI {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Base<Component>();
    t.Field("Color", &Graphic::color);
    t.Field("RaycastTarget", &Graphic::raycastTarget);
}

}  // namespace Engine::UI
