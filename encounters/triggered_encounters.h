#pragma once
// The encounter events that randomized triggers have raised in this run, so no
// trigger sharing the asset raises one twice. Emptied each time the asset is
// loaded and never saved: a restart of the game meets them afresh.
#include <vector>

#include "core/events/game_event.h"
#include "engine/asset/asset.h"
#include "engine/core/ref.h"

namespace Quillfen::Encounters {

class TriggeredEncounters : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<TriggeredEncounters>& t);

    std::vector<Engine::Ref<Events::GameEvent>> Encounters;  ///< Raised so far this run, in order; not authored.

    void OnAfterLoad() override { Encounters = {}; }
    bool Met(const Events::GameEvent* event) const;
};

}  // namespace Quillfen::Encounters
