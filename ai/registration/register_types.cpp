/*
 * Enters the AI enums and classes into the type registry under fixed string names. The enums go
 * first, then the contexts, the node types, the concrete actions and decisions, and last the
 * controller, whose fields refer to nodes and contexts. Decision, Action and Node precede the
 * classes that name them as their base.
 */
#include "ai/registration/register_types.h"

#include "ai/actions/choose_next_way_point.h"
#include "ai/actions/die.h"
#include "ai/actions/move_action.h"
#include "ai/actions/set_random_point_on_nav_mesh.h"
#include "ai/actions/set_target_player.h"
#include "ai/actions/wait_action.h"
#include "ai/controller/ai_controller.h"
#include "ai/decisions/float_below_treshold.h"
#include "ai/decisions/is_at.h"
#include "ai/decisions/player_detected.h"
#include "ai/tree/action_node.h"
#include "ai/tree/ai_context.h"
#include "ai/tree/inverter.h"
#include "ai/tree/loop.h"
#include "ai/tree/selector.h"
#include "ai/tree/sequence.h"
#include "engine/reflect/describe.h"

namespace Quillfen {

// The using-directive stays inside the function, so short names such as Action and Node do not
// leak into Quillfen.
void RegisterAITypes(Engine::TypeRegistry& r) {
    using namespace AI;
    // The names are listed by hand, here and for the two enums below, so an enumerator added to a
    // type needs its own entry to get a name.
    Engine::RegisterEnum<NodeStates>(r, "Quillfen.AI.NodeStates", {{"Success", NodeStates::Success},
                                                                  {"Failure", NodeStates::Failure},
                                                                  {"Running", NodeStates::Running}});
    Engine::RegisterEnum<Abort>(r, "Quillfen.AI.Abort", {{"None", Abort::None},
                                                        {"LowPriority", Abort::LowPriority},
                                                        {"Self", Abort::Self},
                                                        {"LowPrioritySelf", Abort::LowPrioritySelf}});
    Engine::RegisterEnum<AiValueType>(
        r, "Quillfen.AI.AiValueType",
        {{"Int", AiValueType::Int}, {"IntVariable", AiValueType::IntVariable}, {"Float", AiValueType::Float},
         {"FloatVariable", AiValueType::FloatVariable}, {"Boolean", AiValueType::Boolean},
         {"GameEvent", AiValueType::GameEvent}, {"SceneObject", AiValueType::SceneObject},
         {"Vector2", AiValueType::Vector2}, {"Vector3", AiValueType::Vector3},
         {"Quaternion", AiValueType::Quaternion}});
    Engine::Register<AIStat>(r, "Quillfen.AI.AIStat");
    Engine::Register<AIContext>(r, "Quillfen.AI.AIContext");

    Engine::Register<Decision>(r, "Quillfen.AI.Decision");
    // Action has a pure virtual Act and cannot be instantiated; the concrete actions below name it
    // in their Base call.
    Engine::Register<Action>(r, "Quillfen.AI.Action");
    Engine::Register<Node>(r, "Quillfen.AI.Node");
    Engine::Register<Selector>(r, "Quillfen.AI.Selector");
    Engine::Register<Sequence>(r, "Quillfen.AI.Sequence");
    Engine::Register<Inverter>(r, "Quillfen.AI.Inverter");
    Engine::Register<ActionNode>(r, "Quillfen.AI.ActionNode");
    // The one name in this function without the Quillfen.AI prefix; adding it would register the
    // class under a different name.
    Engine::Register<Loop>(r, "Loop");

    Engine::Register<MoveAction>(r, "Quillfen.AI.MoveAction");
    Engine::Register<WaitAction>(r, "Quillfen.AI.WaitAction");
    Engine::Register<SetRandomPointOnNavMesh>(r, "Quillfen.AI.SetRandomPointOnNavMesh");
    Engine::Register<ChooseNextWayPoint>(r, "Quillfen.AI.ChooseNextWayPoint");
    Engine::Register<SetTargetPlayer>(r, "Quillfen.AI.SetTargetPlayer");
    Engine::Register<Die>(r, "Quillfen.AI.Die");
    // The string follows the class's spelling, Treshold, while the field that class describes is
    // called Threshold.
    Engine::Register<FloatBelowTreshold>(r, "Quillfen.AI.FloatBelowTreshold");
    Engine::Register<IsAt>(r, "Quillfen.AI.IsAt");
    Engine::Register<PlayerDetected>(r, "Quillfen.AI.PlayerDetected");

    Engine::Register<AIController>(r, "Quillfen.AI.AIController");
}

}  // namespace Quillfen
