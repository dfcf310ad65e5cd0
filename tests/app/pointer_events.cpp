// Presses, releases and clicks reach colliders through the camera ray cast.
#include "app/pointer_events.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/pointer_event_data.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/reflect/type_info.h"
#include "engine/render/camera.h"
#include "engine/render/register_types.h"
#include "engine/render/screen.h"
#include "engine/ui/pointer_router.h"

using namespace Engine;
using namespace Engine::Physics;

namespace {

// Shared by every PointerLog, since AddComponent is called without arguments and cannot hand over
// a log. The test clears it between its two parts.
std::vector<std::string> pointerLog;

class PointerLog final : public Component {
public:
    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }

private:
    void Note(const char* what, const PointerEventData& d) {
        // The hit depth is written in whole tenths, so that lines compare exactly as text: a hit
        // at z -0.5 becomes "at z -5".
        pointerLog.push_back(entity()->Name() + " " + what + (d.hasWorldHit ? " at z " + std::to_string(static_cast<int>(std::round(d.worldPosition.z * 10))) : ""));
    }
};

TEST(PointerEvents, TapOnAColliderReachesItsComponents) {
    TypeRegistry types;
    RegisterRenderTypes(types);
    RegisterPhysicsTypes(types);
    World world(types, "/nonexistent");
    PhysicsWorld physics;
    UI::PointerRouter events;
    world.AddSystem(physics);
    world.AddSystem(events);
    ConnectPointerEvents(events, physics, world);
    // With this size the touch at (400, 300) is the exact centre, so its ray runs straight ahead
    // from the camera at height 1 and meets both boxes.
    Screen::SetSize(800, 600);

    auto& eye = world.CreateGameObject("Eye");
    eye.tag = "ViewCamera";
    eye.placement().localPosition = {0, 1, -10};
    eye.AddComponent<Camera>();
    auto box = [&](const char* name, Vector3 at, int layer) {
        auto& o = world.CreateGameObject(name);
        o.placement().localPosition = at;
        o.layer = layer;
        o.AddComponent<BoxCollider>();
        o.AddComponent<PointerLog>();
    };
    box("Target", {0, 1, 0}, DefaultLayer);
    box("Veil", {0, 1, -5}, NoQueriesLayer);  // in front, but ignored by taps
    world.Step(0.02f);

    auto touch = [&](TouchPhase phase) {
        // Each call is a whole frame with one touch in it, so the press and the release fall in
        // separate steps.
        world.input().BeginFrame();
        world.input().SetTouch({0, {400, 300}, {0, 0}, phase});
        world.Step(0.02f);
    };
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    // Target's near face lies half a unit before its centre, at z -0.5. Had Veil taken the tap,
    // the lines would carry its name and a depth near -55.
    EXPECT_EQ(pointerLog, (std::vector<std::string>{"Target down at z -5", "Target up at z -5", "Target click at z -5"}));

    pointerLog.clear();
    world.input().BeginFrame();
    world.input().SetTouch({0, {5, 5}, {0, 0}, TouchPhase::Began});  // the corner: nothing there
    world.Step(0.02f);
    EXPECT_TRUE(pointerLog.empty());
    // Clears the router's world target while the physics and the world are still alive.
    events.SetWorldPointerTarget({});
}

}  // namespace
