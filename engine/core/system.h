#pragma once
// An engine module that takes part in the frame (physics, pointer events,
// rendering). Systems are owned by whoever made them and registered with the
// World, which calls them at their place in the frame:
//   FixedStep   after the components' OnPhysicsStep in each physics step
//   BeforeFrame after the physics steps, before OnFrame (input, pointer events)
//   Render      after OnLateFrame (draws the frame)
#include <string_view>

namespace Engine {

class World;
class GameObject;

class System {
public:
    virtual ~System() = default;
    virtual void FixedStep(World& /*world*/) {}
    virtual void BeforeFrame(World& /*world*/) {}
    virtual void Render(World& /*world*/) {}
    /// An object is about to be destroyed (end of frame); drop anything that points at it.
    virtual void OnDestroyObject(GameObject& /*object*/) {}
};

}  // namespace Engine
