/*
 * Advances the patrol index kept on the controller, not in this asset, so NPCs sharing the asset
 * each follow their own list.
 */
#include "ai/actions/choose_next_way_point.h"

#include "ai/controller/ai_controller.h"
#include "engine/reflect/describe.h"

namespace Quillfen::AI {

void ChooseNextWayPoint::Describe(Engine::TypeBuilder<ChooseNextWayPoint>& t) {
    t.Base<Action>();
    t.Field("Target_ID", &ChooseNextWayPoint::Target_ID);
}

NodeStates ChooseNextWayPoint::Act(AIController& controller, bool) {
    const int count = static_cast<int>(controller.WayPoints.size());
    // Has to come before the index step, which takes a remainder by count.
    if (count == 0) return NodeStates::Failure;
    // an index authored out of range (or negative) still lands on a point
    controller.wayPointIndex = ((controller.wayPointIndex + 1) % count + count) % count;
    // With 3 points, index 2 steps to 0, and an authored -5 gives (-4 % 3 + 3) % 3 = 2.
    controller.Target = controller.WayPoints[static_cast<std::size_t>(controller.wayPointIndex)];
    if (!Target_ID.empty()) controller.context().Set(Target_ID, Engine::Ref<Engine::Object>(controller.Target.Get()));
    return NodeStates::Success;
}

}  // namespace Quillfen::AI
