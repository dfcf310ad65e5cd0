#pragma once
// Puts an encounter's character on the road when the player comes near: the
// player (the collider tagged "Player") entering the volume spawns a copy of
// Encounter here, leaving it again removes the copy, until the encounter's
// event has been raised; from then on the character stays, and a later entry
// (once that copy is gone) spawns AlternativeEncounter instead, or nothing.
// Whether the event was raised is not saved: a reloaded scene places Encounter.
#include <string>

#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/trigger_handler.h"

namespace Quillfen::Encounters {

class EncounterPlacement : public Engine::Component, public Engine::TriggerHandler, public Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<EncounterPlacement>& t);

    Engine::Ref<Events::GameEvent> EncounterEvent;  ///< Raised when the encounter happens; authored.
    std::string Encounter;             ///< Template (content path) placed before the encounter; authored.
    std::string AlternativeEncounter;  ///< Template placed after it; empty for none; authored.
    bool encounterTriggered = false;   ///< EncounterEvent was raised since the scene loaded.
    Engine::Ref<Engine::GameObject> encounterInstance;  ///< The copy placed; empty when none or destroyed.

    void OnActivate() override { listening.Listen(EncounterEvent, *this); }
    void OnDeactivate() override { listening.StopAll(); }
    void OnEventRaised() override { encounterTriggered = true; }
    void OnOverlapBegin(Engine::Collider& other) override;
    void OnOverlapEnd(Engine::Collider& other) override;

private:
    Events::ListenWhileActive listening;
};

}  // namespace Quillfen::Encounters
