/*
 * Passes an unused press on to the tutorial as step RaiseEventInt when Continue is set, and leaves
 * data.used alone for the handlers that follow.
 */
#include "player/move_event.h"

#include "engine/core/pointer_event_data.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Player {

void MoveEvent::OnPointerDown(Engine::PointerEventData& data) {
    if (data.used) return;
    if (::ContinueTutorial* tutorial = Continue.Get()) tutorial->RaiseContinueEvent(RaiseEventInt);
}

void MoveEvent::Describe(Engine::TypeBuilder<MoveEvent>& t) {
    t.Base<Engine::Component>();
    t.Field("RaiseEventInt", &MoveEvent::RaiseEventInt);
    t.Field("Continue", &MoveEvent::Continue);
}

}  // namespace Quillfen::Player
