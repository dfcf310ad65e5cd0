/*
 * Lets the pointer router find the collider under a screen point by a camera ray cast.
 */
#include "app/pointer_events.h"

#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_router.h"

namespace Engine {

void ConnectPointerEvents(UI::PointerRouter& events, const Physics::PhysicsWorld& physics, const World& world) {
    events.SetWorldPointerTarget([&physics, &world](Vector2 screenPoint, UI::WorldPointerHit& out) {
        const Camera* camera = Camera::Main(world);
        Physics::RayHit hit;
        // Without a main camera there is no ray to cast; that case and a miss both return before
        // out is written.
        if (!camera || !physics.Raycast(*camera, screenPoint, hit)) return false;
        out.object = hit.entity;
        out.point = hit.point;
        out.normal = hit.normal;
        return true;
    });
}

}  // namespace Engine
