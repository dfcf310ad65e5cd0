/*
 * Answers Failure for every NPC on every evaluation and reads nothing from the controller.
 */
#include "ai/decisions/player_detected.h"

#include "engine/reflect/describe.h"

namespace Quillfen::AI {

void PlayerDetected::Describe(Engine::TypeBuilder<PlayerDetected>& t) { t.Base<Decision>(); }

NodeStates PlayerDetected::Evaluate(AIController&, bool) { return NodeStates::Failure; }

}  // namespace Quillfen::AI
