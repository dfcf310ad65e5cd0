#pragma once
// Stands the NPC still for Duration seconds, give or take a random Variance
// drawn when the wait starts (a fresh evaluation), or for ever when Indefinite.
// The timer lives in the asset: NPCs running the same wait asset at the same
// time share one timer.
#include "ai/tree/action.h"

namespace Quillfen::AI {

class WaitAction : public Action {
public:
    static void Describe(Engine::TypeBuilder<WaitAction>& t);

    float Duration = 5;       ///< Seconds of game time, at least 0.
    bool Indefinite = false;  ///< Never ends (Running on every evaluation).
    float Variance = 0;       ///< Seconds; a wait lasts Duration plus a uniform value in [-Variance, Variance].
    float Timer = 0;          ///< Seconds waited so far; run time.
    float timeDiff = 0;       ///< This wait's share of the Variance, seconds; run time.

    NodeStates Act(AIController& controller, bool continuing) override;
};

}  // namespace Quillfen::AI
