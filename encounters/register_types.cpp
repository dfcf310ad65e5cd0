/*
 * Binds each encounter class to the name it is known by in the type registry, in one call that
 * takes the registry from outside and keeps no state of its own.
 */
#include "encounters/register_types.h"

#include "encounters/bubble_speaker.h"
#include "encounters/dialog_encounter.h"
#include "encounters/encounter_placement.h"
#include "encounters/randomized_event_trigger.h"
#include "encounters/speech_bubbles.h"
#include "encounters/start_encounter.h"
#include "encounters/start_encounter_on_item_in_inventory.h"
#include "encounters/triggered_encounters.h"
#include "engine/reflect/describe.h"

namespace Quillfen {

void RegisterEncounterTypes(Engine::TypeRegistry& r) {
    using namespace Encounters;
    // The names are string literals, so renaming or moving a C++ class leaves its registered name
    // unchanged; the two have to be kept in step by hand.
    Engine::Register<SpeechBubbles>(r, "Quillfen.Encounters.SpeechBubbles");
    Engine::Register<BubbleSpeaker>(r, "Quillfen.Encounters.BubbleSpeaker");
    Engine::Register<TriggeredEncounters>(r, "Quillfen.Encounters.TriggeredEncounters");
    Engine::Register<EncounterPlacement>(r, "Quillfen.Encounters.EncounterPlacement");
    Engine::Register<RandomizedEventTrigger>(r, "Quillfen.Encounters.RandomizedEventTrigger");
    Engine::Register<StartEncounter::EncounterStruct>(r, "Quillfen.Encounters.StartEncounter.EncounterStruct");
    Engine::Register<StartEncounter>(r, "Quillfen.Encounters.StartEncounter");
    Engine::Register<StartEncounterOnItemInInventory>(r, "Quillfen.Encounters.StartEncounterOnItemInInventory");
    // This class lives in the global namespace, so its name carries no Quillfen prefix.
    Engine::Register<DialogEncounter>(r, "DialogEncounter");
}

}  // namespace Quillfen
