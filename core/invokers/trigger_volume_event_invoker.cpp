/*
 * Each overlap callback fetches its event, puts the other collider's object through Accepts, and
 * raises the event if both succeed.
 */
#include "core/invokers/trigger_volume_event_invoker.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Events {

void TriggerVolumeEventInvoker::Describe(Engine::TypeBuilder<TriggerVolumeEventInvoker>& t) {
    t.Base<Engine::Component>();
    t.Field("OnEnter", &TriggerVolumeEventInvoker::OnEnter);
    t.Field("OnExit", &TriggerVolumeEventInvoker::OnExit);
    t.Field("RequireTag", &TriggerVolumeEventInvoker::RequireTag);
}

bool TriggerVolumeEventInvoker::Accepts(const Engine::GameObject* other) const {
    // An empty RequireTag counts as blank, since all_of over no characters is true; the cast keeps
    // isspace defined for negative chars.
    bool blank = std::all_of(RequireTag.begin(), RequireTag.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    // A blank tag passes even a null object; otherwise null fails before HasTag is reached.
    return blank || (other && other->HasTag(RequireTag));
}

void TriggerVolumeEventInvoker::OnOverlapBegin(Engine::Collider& other) {
    if (GameEvent* e = OnEnter.Get(); e && Accepts(other.entity().Get())) e->Raise();
}

void TriggerVolumeEventInvoker::OnOverlapEnd(Engine::Collider& other) {
    if (GameEvent* e = OnExit.Get(); e && Accepts(other.entity().Get())) e->Raise();
}

}  // namespace Quillfen::Events
