#pragma once
// Picks a random point of the navigation mesh near an origin (the NPC, or the
// context value under Origin_ID) and stores it under Vector_ID.
#include <string>

#include "ai/tree/action.h"

namespace Quillfen::AI {

class SetRandomPointOnNavMesh : public Action {
public:
    static void Describe(Engine::TypeBuilder<SetRandomPointOnNavMesh>& t);

    /// Candidates tried before the action gives up.
    static constexpr int kAttempts = 30;
    /// How far from a candidate the mesh point may lie, world units.
    static constexpr float kSampleDistance = 2;

    std::string Vector_ID;  ///< Context name the point is stored under (a 3D vector).
    float Radius = 1;       ///< Candidates lie within this distance of the origin, world units.
    std::string Origin_ID;  ///< Context name of the origin (a point or a scene object); empty: the NPC.

    NodeStates Act(AIController& controller, bool continuing) override;
};

}  // namespace Quillfen::AI
