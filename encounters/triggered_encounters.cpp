/*
 * Answers whether an event is already in the asset's list, by a linear search on pointer identity.
 */
#include "encounters/triggered_encounters.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace Quillfen::Encounters {

bool TriggeredEncounters::Met(const Events::GameEvent* event) const {
    return std::any_of(Encounters.begin(), Encounters.end(),
                       [event](const Engine::Ref<Events::GameEvent>& e) { return e.Get() == event; });
}

// Encounters is left out of the described fields because it holds run-time state.
void TriggeredEncounters::Describe(Engine::TypeBuilder<TriggeredEncounters>& t) { t.Base<Engine::Asset>(); }

}  // namespace Quillfen::Encounters
