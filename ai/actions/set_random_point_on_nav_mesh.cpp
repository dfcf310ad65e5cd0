/*
 * Draws random candidates in a ball round the origin and keeps the first one that snaps to the
 * navigation mesh. The result goes into the controller's context, where a later action can read it
 * by name; on Failure nothing is written.
 */
#include "ai/actions/set_random_point_on_nav_mesh.h"

#include <glm/geometric.hpp>

#include "ai/controller/ai_controller.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/reflect/describe.h"

namespace Quillfen::AI {
namespace {

// Draws from the enclosing cube until a point falls inside the ball, which keeps the spread even:
// (0.9, 0.9, 0.9) has a squared length of 2.43 and is drawn again, (0.5, 0.5, 0.5) has 0.75 and is
// taken.
Engine::Vector3 InsideUnitSphere(Engine::Random& random) {
    for (;;) {
        const Engine::Vector3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1) return p;
    }
}

}  // namespace

void SetRandomPointOnNavMesh::Describe(Engine::TypeBuilder<SetRandomPointOnNavMesh>& t) {
    t.Base<Action>();
    t.Field("Vector_ID", &SetRandomPointOnNavMesh::Vector_ID);
    t.Field("Radius", &SetRandomPointOnNavMesh::Radius);
    t.Field("Origin_ID", &SetRandomPointOnNavMesh::Origin_ID);
}

NodeStates SetRandomPointOnNavMesh::Act(AIController& controller, bool) {
    AI::AIContext& context = controller.context();
    Engine::Vector3 origin = controller.position();
    if (!Origin_ID.empty()) {
        if (const Engine::GameObject* object = context.Get<Engine::GameObject>(Origin_ID))
            origin = object->placement().position();
        else if (const Engine::Vector3* point = context.Get<Engine::Vector3>(Origin_ID)) origin = *point;
        else return NodeStates::Failure;
    }
    const auto* nav = controller.world().GetSystem<Engine::NavMesh>();
    if (!nav) return NodeStates::Failure;
    Engine::Random& random = controller.world().random();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Engine::NavPoint hit;
        // Snapping can carry the point past Radius: with a Radius of 1 it may end up 3 units from
        // the origin.
        if (nav->SnapToMesh(origin + InsideUnitSphere(random) * Radius, kSampleDistance, Engine::kAllNavAreas, hit)) {
            context.Set(Vector_ID, hit.position);
            return NodeStates::Success;
        }
    }
    return NodeStates::Failure;
}

}  // namespace Quillfen::AI
