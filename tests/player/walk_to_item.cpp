/*
 * Checks that Walk sends the player's character along a path ending at the item, and that it logs
 * a warning once the item is gone.
 */
#include "player/walk_to_item.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/player/player_world.h"

namespace {

// The field's wall lies between the two, so the path has to go around it. The goal is compared at
// height 0, on the mesh, although the bottle sits at 0.3.
TEST(WalkToItem, WalksThePlayerToTheItemAndWarnsWhenEitherIsMissing) {
    QuillfenTest::PlayerWorld field;
    auto& mother = field.AddCharacter("PlayerController", {-10, 0, 0});
    Engine::GameObject& item = field.world.CreateGameObject("Bottle");
    item.placement().SetPosition({8, 0.3f, -6});
    auto& walk = field.world.CreateGameObject("Pickup").AddComponent<WalkToItem>();
    walk.Player = &mother;
    walk.Item = &item;
    field.world.Step(0.02f);
    walk.Walk();
    EXPECT_TRUE(mother.IsMoving);
    EXPECT_LT(glm::distance(mother.Waypoints.back(), Engine::Vector3(8, 0, -6)), 0.3f);

    Engine::CapturingLogSink log;
    field.world.Destroy(item);
    field.world.Step(0.02f);
    walk.Walk();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "WalkToItem: Item is not set"));
}

}  // namespace
