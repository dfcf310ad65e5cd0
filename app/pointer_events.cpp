/*
 * Gives the event system a callback that turns a screen point into the collider hit under it.
 */
#include "app/pointer_events.h"

#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

namespace Engine {

void ConnectPointerEvents(UI::EventSystem& events, const Physics::PhysicsWorld& physics, const World& world) {
    // The camera is looked up on each call, so a change of main camera is followed without
    // registering again.
    events.SetWorldPointerTarget([&physics, &world](Vector2 screenPoint, UI::WorldPointerHit& out) {
        const Camera* camera = Camera::Main(world);
        Physics::RaycastHit hit;
        if (!camera || !physics.Raycast(*camera, screenPoint, hit)) return false;
        out.object = hit.gameObject;
        out.point = hit.point;
        out.normal = hit.normal;
        return true;
    });
}

}  // namespace Engine
