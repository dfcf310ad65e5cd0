#include "ai/actions/wait_action.h"

#include "ai/controller/ai_controller.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::AI {

void WaitAction::Describe(Engine::TypeBuilder<WaitAction>& t) {
    t.Base<Action>();
    t.Field("Duration", &WaitAction::Duration);
    t.Field("Indefinite", &WaitAction::Indefinite);
    t.Field("Variance", &WaitAction::Variance);
}

NodeStates WaitAction::Act(AIController& controller, bool continuing) {
    // Waiting means standing still; the patrol list is left alone, so the patrol goes on afterwards.
    controller.Stand();
    if (Indefinite) return NodeStates::Running;
    Engine::World& world = controller.world();
    if (!continuing) {
        Timer = 0;
        timeDiff = world.random().Range(-Variance, Variance);
    }
    Timer += world.time().frameSeconds();
    return Timer >= Duration + timeDiff ? NodeStates::Success : NodeStates::Running;
}

}  // namespace Quillfen::AI
