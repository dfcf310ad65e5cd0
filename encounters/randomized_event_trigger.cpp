/*
 * Draws at random and weeds out met events in the same loop, so each pass either raises an event
 * and returns or shortens the list. A raised event stays listed until a later draw finds it
 * recorded.
 */
#include "encounters/randomized_event_trigger.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Encounters {

void RandomizedEventTrigger::OnOverlapBegin(Engine::Collider&) { TriggerEvent(); }

void RandomizedEventTrigger::TriggerEvent() {
    while (!EncounterEvents.empty()) {
        const int index = world().random().Range(0, static_cast<int>(EncounterEvents.size()));
        const Engine::Ref<Events::GameEvent> event = EncounterEvents[static_cast<std::size_t>(index)];
        Encounters::TriggeredEncounters* met = TriggeredEncounters.Get();
        if (!met || !met->Met(event.Get())) {
            // Recorded before Raise, so a listener that sets off this trigger again already finds
            // the event met.
            if (met) met->Encounters.push_back(event);
            if (Events::GameEvent* e = event.Get()) e->Raise();
            return;
        }
        // With A met and B new, drawing A drops it and the next pass raises B.
        EncounterEvents.erase(EncounterEvents.begin() + index);
    }
    entity()->SetActive(false);
}

void RandomizedEventTrigger::Describe(Engine::TypeBuilder<RandomizedEventTrigger>& t) {
    t.Base<Engine::Component>();
    t.Field("EncounterEvents", &RandomizedEventTrigger::EncounterEvents);
    t.Field("TriggeredEncounters", &RandomizedEventTrigger::TriggeredEncounters);
}

}  // namespace Quillfen::Encounters
