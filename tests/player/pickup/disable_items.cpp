// The timer that hides an object.
#include "player/pickup/disable_items.h"

#include <gtest/gtest.h>

#include "tests/inventory/item_world.h"

namespace {

using QuillfenTest::ItemWorld;

TEST(DisableItems, HidesItsObjectOnceTheTimeHasPassed) {
    ItemWorld w;
    Engine::GameObject& shown = w.world.CreateGameObject("Crumbs");
    Engine::GameObject& holder = w.world.CreateGameObject("Timer");
    auto& timer = holder.AddComponent<DisableItems>();
    timer.Object = Engine::Ref<Engine::GameObject>(&shown);
    timer.Timer = 1;
    // At the fixture's 0.02 s a frame, 45 frames make 0.9 s, just short of the 1 s timer. The ten
    // that follow bring it to 1.1 s, just past it.
    w.Frames(45);
    EXPECT_TRUE(shown.switchedOn());
    w.Frames(10);
    EXPECT_FALSE(shown.switchedOn());
}

}  // namespace
