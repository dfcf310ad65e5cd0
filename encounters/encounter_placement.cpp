/*
 * Spawns and removes one character as the player's collider enters and leaves. encounterInstance
 * keeps a second copy from appearing, while encounterTriggered picks the template on entry and
 * turns removal off.
 */
#include "encounters/encounter_placement.h"

#include "engine/content/content_error.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Encounters {

namespace {

bool IsPlayer(Engine::Collider& other) {
    const Engine::GameObject* object = other.entity().Get();
    return object && object->HasTag("Player");
}

}  // namespace

void EncounterPlacement::OnOverlapBegin(Engine::Collider& other) {
    // A copy that outlived the event still fills encounterInstance, so coming back spawns nothing
    // until that copy is destroyed.
    if (!IsPlayer(other) || encounterInstance) return;
    const std::string& path = encounterTriggered ? AlternativeEncounter : Encounter;
    if (path.empty()) return;
    try {
        // When Spawn throws, the assignment never happens and encounterInstance stays empty, which
        // lets the next entry try again.
        encounterInstance = &world().Spawn(path, placement().position());
    } catch (const Engine::ContentError& e) {
        // a broken template is reported at each entry; the walk goes on without the character
        Engine::Log::Error(entity()->Name() + ": " + (encounterTriggered ? "AlternativeEncounter" : "Encounter") +
                               ": " + e.what(),
                           this);
    }
}

void EncounterPlacement::OnOverlapEnd(Engine::Collider& other) {
    // Once the event was raised, leaving no longer destroys the character.
    if (encounterTriggered || !IsPlayer(other)) return;
    if (Engine::GameObject* instance = encounterInstance.Get()) world().Destroy(*instance);
    encounterInstance = nullptr;
}

void EncounterPlacement::Describe(Engine::TypeBuilder<EncounterPlacement>& t) {
    t.Base<Engine::Component>();
    t.Field("EncounterEvent", &EncounterPlacement::EncounterEvent);
    t.Field("Encounter", &EncounterPlacement::Encounter);
    t.Field("AlternativeEncounter", &EncounterPlacement::AlternativeEncounter);
}

}  // namespace Quillfen::Encounters
