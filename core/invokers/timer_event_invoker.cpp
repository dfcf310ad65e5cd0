/*
 * Counts down by frame time and raises Event at zero or below, then restarts or disables itself.
 */
#include "core/invokers/timer_event_invoker.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Events {

void TimerEventInvoker::Describe(Engine::TypeBuilder<TimerEventInvoker>& t) {
    t.Base<Engine::Component>();
    t.Field("InitialTime", &TimerEventInvoker::InitialTime);
    t.Field("Event", &TimerEventInvoker::Event);
    t.Field("Looping", &TimerEventInvoker::Looping);
    t.Method("ResetTimer", &TimerEventInvoker::ResetTimer);
    t.Method("SetTimer", &TimerEventInvoker::SetTimer);
}

void TimerEventInvoker::OnFrame() {
    timeToEvent -= world().time().frameSeconds();
    if (timeToEvent > 0) return;
    // Overshoot is dropped: the next round gets the full InitialTime. Settling this before the
    // raise lets a listener's own changes stand.
    if (Looping) timeToEvent = InitialTime;
    else SetEnabled(false);
    if (GameEvent* e = Event.Get()) e->Raise();
}

}  // namespace Quillfen::Events
