/*
 * Each frame turns both the offset from Center and the object's own rotation by the same small
 * yaw, so the object keeps facing the axis the way it did at the start.
 */
#include "survival/menus/slow_orbit.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::UI {

void SlowOrbit::Describe(Engine::TypeBuilder<SlowOrbit>& t) {
    t.Base<Engine::Component>();
    t.Field("Center", &SlowOrbit::Center);
    t.Field("DegreesPerSecond", &SlowOrbit::DegreesPerSecond);
}

void SlowOrbit::OnFrame() {
    const float degrees = DegreesPerSecond * world().time().frameSeconds();
    const Engine::Quaternion turn = Engine::FromEuler({0, degrees, 0});
    Engine::Transform& moved = placement();
    // The turn acts on the offset, not the world position: at 1 degree per second a 0.02 s frame
    // turns it by 0.02 degrees.
    moved.SetPosition(Center + turn * (moved.position() - Center));
    moved.SetRotation(turn * moved.rotation());
}

}  // namespace Quillfen::UI
