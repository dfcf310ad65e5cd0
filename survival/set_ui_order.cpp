/*
 * Applies the position once, in OnBegin, so changing SiblingOrder afterwards does not move the
 * object.
 */
#include "survival/set_ui_order.h"

#include "engine/core/transform.h"
#include "engine/reflect/describe.h"

void SetUIOrder::OnBegin() { placement().SetSiblingIndex(SiblingOrder); }

void SetUIOrder::Describe(Engine::TypeBuilder<SetUIOrder>& t) {
    t.Base<Engine::Component>();
    t.Field("SiblingOrder", &SetUIOrder::SiblingOrder);
}
