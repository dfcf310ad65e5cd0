/*
 * Compares the distance of two objects with a threshold each frame and raises an event only on a
 * crossing, which wasInRange detects.
 */
#include "core/invokers/proximity_event_invoker.h"

#include <glm/geometric.hpp>

#include "engine/reflect/describe.h"

namespace Quillfen::Events {

void ProximityEventInvoker::Describe(Engine::TypeBuilder<ProximityEventInvoker>& t) {
    t.Base<Engine::Component>();
    t.Field("InRange", &ProximityEventInvoker::InRange);
    t.Field("OutOfRange", &ProximityEventInvoker::OutOfRange);
    t.Field("ObjectA", &ProximityEventInvoker::ObjectA);
    t.Field("ObjectB", &ProximityEventInvoker::ObjectB);
    t.Field("Distance", &ProximityEventInvoker::Distance);
}

void ProximityEventInvoker::OnFrame() {
    Engine::GameObject* a = ObjectA.Value();
    Engine::GameObject* b = ObjectB.Value();
    // With an object missing, wasInRange keeps its state and no event is raised.
    if (!a || !b) return;
    float d = glm::distance(a->placement().position(), b->placement().position());
    // At a Distance of 5, exactly 5 is out of range.
    if (d < Distance.Value()) {
        if (!wasInRange) {
            // Updated even when InRange is empty, so the crossing is still consumed.
            wasInRange = true;
            if (GameEvent* e = InRange.Get()) e->Raise();
        }
    } else if (wasInRange) {
        wasInRange = false;
        if (GameEvent* e = OutOfRange.Get()) e->Raise();
    }
}

}  // namespace Quillfen::Events
