/*
 * Forwards the authored step number to the tutorial on each entry, whatever collider it was, since
 * neither tag nor owner is checked.
 */
#include "cinematics/light_enter.h"

#include "engine/reflect/describe.h"

void LightEnter::Describe(Engine::TypeBuilder<LightEnter>& t) {
    t.Base<Engine::Component>();
    t.Field("Continue", &LightEnter::Continue);
    t.Field("RaiseEventInt", &LightEnter::RaiseEventInt);
}

void LightEnter::OnOverlapBegin(Engine::Collider&) {
    if (ContinueTutorial* tutorial = Continue.Get()) tutorial->RaiseContinueEvent(RaiseEventInt);
}
