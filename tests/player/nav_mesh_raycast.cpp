/*
 * Puts two handlers on one ground object and counts the events each raises. A press is shared out
 * through its used flag, so one handler takes it and the next stays quiet; a release ignores the
 * flag and reaches both.
 */
#include "player/nav_mesh_raycast.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/events/event_listener.h"
#include "engine/core/pointer_event_data.h"
#include "tests/player/player_world.h"

namespace {

using Quillfen::Events::GameEvent;
using Quillfen::Player::NavMeshRaycast;

struct Count final : Quillfen::Events::IEventListener {
    void OnEventRaised() override { ++raised; }
    int raised = 0;
};

// One set for each handler, so the counts show which of the two acted. The events hold plain
// pointers to the counters, and both therefore live in the same struct.
struct RaycastEvents {
    std::shared_ptr<GameEvent> down = std::make_shared<GameEvent>(), up = std::make_shared<GameEvent>();
    Count downs, ups;
    RaycastEvents() {
        down->Listeners.push_back(&downs);
        up->Listeners.push_back(&ups);
    }
    void Wire(NavMeshRaycast& r) {
        r.PointerDown = down;
        r.PointerUp = up;
    }
};

TEST(NavMeshRaycast, APressRaisesPointerDownOnceAndEveryReleaseRaisesPointerUp) {
    QuillfenTest::PlayerWorld field;
    Engine::GameObject& ground = field.world.CreateGameObject("Ground");
    RaycastEvents first, second;
    NavMeshRaycast& a = ground.AddComponent<NavMeshRaycast>();
    NavMeshRaycast& b = ground.AddComponent<NavMeshRaycast>();
    first.Wire(a);
    second.Wire(b);

    Engine::PointerEventData press;  // handed to each component of the object in turn
    a.OnPointerDown(press);
    b.OnPointerDown(press);
    EXPECT_TRUE(press.used);
    EXPECT_EQ(first.downs.raised, 1);
    EXPECT_EQ(second.downs.raised, 0);  // the press was used by the first handler

    Engine::PointerEventData release;
    // Marked used before anyone has seen it: a handler that checked the flag on release would
    // leave its count at 0.
    release.used = true;
    a.OnPointerUp(release);
    b.OnPointerUp(release);
    EXPECT_EQ(first.ups.raised, 1);
    EXPECT_EQ(second.ups.raised, 1);
}

}  // namespace
