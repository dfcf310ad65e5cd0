#pragma once
// A trigger volume that starts one encounter not yet met: any collider that
// enters raises an event picked at random from EncounterEvents among those the
// shared TriggeredEncounters has not recorded. Events already met are dropped
// from the list as they are drawn; once it is empty the trigger switches its
// object off for good.
#include <vector>

#include "core/events/game_event.h"
#include "encounters/triggered_encounters.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/trigger_handler.h"

namespace Quillfen::Encounters {

class RandomizedEventTrigger : public Engine::Component, public Engine::TriggerHandler {
public:
    static void Describe(Engine::TypeBuilder<RandomizedEventTrigger>& t);

    std::vector<Engine::Ref<Events::GameEvent>> EncounterEvents;  ///< The encounters it may start; authored.
    Engine::Ref<Encounters::TriggeredEncounters> TriggeredEncounters;  ///< Met this run, shared; authored.

    void OnOverlapBegin(Engine::Collider& other) override;
    /// Raises one event not yet met and records it, or switches the object off when none is left.
    void TriggerEvent();
};

}  // namespace Quillfen::Encounters
