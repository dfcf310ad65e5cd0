/*
 * Turns pointer presses and releases on its object into game events.
 */
#include "player/nav_mesh_raycast.h"

#include "engine/core/pointer_event_data.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Player {

void NavMeshRaycast::Describe(Engine::TypeBuilder<NavMeshRaycast>& t) {
    t.Base<Engine::Component>();
    t.Field("PointerDown", &NavMeshRaycast::PointerDown);
    t.Field("PointerUp", &NavMeshRaycast::PointerUp);
}

void NavMeshRaycast::OnPointerDown(Engine::PointerEventData& data) {
    if (data.used) return;
    if (Events::GameEvent* e = PointerDown.Get()) e->Raise();
    // Marked even when PointerDown is not set.
    data.used = true;
}

// Ignores data.used, so a release is reported even if another handler took the press.
void NavMeshRaycast::OnPointerUp(Engine::PointerEventData&) {
    if (Events::GameEvent* e = PointerUp.Get()) e->Raise();
}

}  // namespace Quillfen::Player
