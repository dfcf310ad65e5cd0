/*
 * Lets a tutorial step through when its number equals Pointer, then records it and raises the
 * events.
 */
#include "survival/continue_tutorial.h"

#include <string>

#include "engine/log/log.h"
#include "engine/reflect/describe.h"

void ContinueTutorial::RaiseContinueEvent(int i) {
    // Tested first because i is used as an index into eventHaveBeenUsed below.
    if (i < 0 || i >= kStepCount) {
        Engine::Log::Error("ContinueTutorial: step " + std::to_string(i) + " is outside the tutorial's steps 0 to " +
                               std::to_string(kStepCount - 1),
                           this);
        return;
    }
    if (i != Pointer || eventHaveBeenUsed[i]) return;
    // Progress is recorded before any event is raised, so a listener that calls back with the same
    // step is turned away: after step 3 Pointer is 4.
    ++Pointer;
    eventHaveBeenUsed[i] = true;
    if (Quillfen::Events::GameEvent* e = ContinueEvent.Get()) e->Raise();
    if (i == 0)
        if (Quillfen::Events::GameEvent* e = SpeechBubble.Get()) e->Raise();
}

void ContinueTutorial::Describe(Engine::TypeBuilder<ContinueTutorial>& t) {
    t.Base<Engine::Component>();
    t.Field("ContinueEvent", &ContinueTutorial::ContinueEvent);
    t.Field("SpeechBubble", &ContinueTutorial::SpeechBubble);
    t.Field("eventHaveBeenUsed", &ContinueTutorial::eventHaveBeenUsed);
    t.Field("Pointer", &ContinueTutorial::Pointer);
    t.Method("RaiseContinueEvent", &ContinueTutorial::RaiseContinueEvent);
}
