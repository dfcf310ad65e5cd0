/*
 * Walks a character through the player world and checks that DestinationMarker keeps a separate
 * marker object on at the end of the path while the walk lasts, and off before, after arrival and
 * once movement is switched off.
 */
#include "player/destination_marker.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/player/player_world.h"

namespace {

using Engine::Vector3;
using Quillfen::Player::CharacterMovement;
using Quillfen::Player::DestinationMarker;

TEST(DestinationMarker, StandsOnTheDestinationWhileSheWalksAndGoesAwayOnArrival) {
    QuillfenTest::PlayerWorld field;
    Engine::World& world = field.world;
    CharacterMovement& mother = field.AddCharacter("PlayerController", {-10, 0, 0});
    Engine::GameObject& marker = world.CreateGameObject("Marker");
    // The component has an object of its own, so switching the marker off leaves its holder on.
    DestinationMarker& shows = world.CreateGameObject("Marker Placement").AddComponent<DestinationMarker>();
    shows.Movement = &mother;
    shows.Marker = &marker;
    shows.Lift = 0.05f;
    world.Step(0.02f);
    EXPECT_FALSE(marker.switchedOn()) << "no path yet";

    // Around the wall: the marker is on the far side, not on the next corner.
    mother.CalculatePath(Vector3{5, 0, 5});
    // With more than two corners the next corner and the destination are different places.
    ASSERT_GT(mother.Waypoints.size(), 2u);
    world.Step(0.02f);
    EXPECT_TRUE(marker.switchedOn());
    EXPECT_LT(glm::distance(marker.placement().position(), Vector3(5, 0.05f, 5)), 0.3f);

    for (int i = 0; i < 1000 && mother.IsMoving; ++i) world.Step(0.02f);
    ASSERT_FALSE(mother.IsMoving);
    EXPECT_FALSE(marker.switchedOn()) << "arrived";

    mother.CalculatePath(Vector3{-10, 0, -10});
    world.Step(0.02f);
    mother.CanMove(false);
    world.Step(0.02f);
    EXPECT_FALSE(marker.switchedOn()) << "stopped";
}

}  // namespace
