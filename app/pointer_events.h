#pragma once
// Pointer events on colliders: the event system's resolver for 3D objects,
// wired here because it joins physics, the camera and the UI's event system:
// a ray cast from the main camera through the screen point with unlimited
// length against every layer except "NoQueries".
namespace Engine {

class World;
namespace UI { class PointerRouter; }
namespace Physics { class PhysicsWorld; }

/// Registers the resolver with `events`; both `physics` and `world` must outlive
/// it (or call events.SetWorldPointerTarget({}) before they go).
void ConnectPointerEvents(UI::PointerRouter& events, const Physics::PhysicsWorld& physics, const World& world);

}  // namespace Engine
