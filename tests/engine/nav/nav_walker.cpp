// The navigation agent holds a path, moves only when configured to, and stops.
#include "engine/nav/nav_walker.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "tests/engine/nav/field_scene.h"

using namespace Engine;

namespace {

// Gives each test a world with the Field scene, its loaded mesh, a walker at one end and a path
// from there to the other end.
class Agent : public ::testing::Test {
protected:
    // The order matters: the mesh has to be a system of the world and see a step before
    // CalculatePath has anything to search.
    Agent() : world(content.types(), content.root()) {
        world.LoadScene("Field");
        world.AddSystem(navMesh);
        world.Step(0.02f);
        walker = &world.CreateGameObject("Walker");
        walker->placement().localPosition = {-8, 0, -5};
        agent = &walker->AddComponent<NavWalker>();
        EXPECT_TRUE(navMesh.CalculatePath({-8, 0, -5}, {8, 0, -5}, kAllNavAreas, path));
    }
    Vector3 Position() const { return walker->placement().position(); }

    // Declared before `world`, whose constructor takes its types and root; members are built in
    // this order.
    NavTest::FieldContent content;
    World world;
    NavMesh navMesh;
    NavMeshPath path;
    GameObject* walker = nullptr;
    NavWalker* agent = nullptr;
};

TEST_F(Agent, HoldsThePathAndMovesNothingByDefault) {
    ASSERT_TRUE(agent->SetPath(path));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->path().corners(), path.corners());
    // One second of steps with a path set; the position must stay exactly equal because
    // updatePosition was not turned on.
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_EQ(Position(), Vector3(-8, 0, -5));
    agent->Stop();
    EXPECT_TRUE(agent->isStopped);
    EXPECT_TRUE(agent->hasPath()) << "stopping keeps the path";

    NavMeshPath invalid;
    EXPECT_FALSE(agent->SetPath(invalid));
    EXPECT_TRUE(agent->isStopped) << "a refused path changes nothing";
    EXPECT_EQ(agent->path().corners(), path.corners());
}

TEST_F(Agent, MovesAlongTheCornersWhenConfiguredAndStopsOnRequest) {
    agent->updatePosition = true;
    agent->speed = 2;
    ASSERT_TRUE(agent->SetPath(path));
    world.Step(0.25f);
    // Speed 2 for 0.25 s is 0.5 units.
    EXPECT_NEAR(glm::length(Position() - Vector3(-8, 0, -5)), 0.5f, 1e-3);
    agent->Stop();
    const Vector3 stoppedAt = Position();
    world.Step(0.25f);
    EXPECT_EQ(Position(), stoppedAt);
    agent->Resume();
    // Ten seconds at speed 2 allow 20 units, against 16 in a straight line from x = -8 to x = 8.
    for (int i = 0; i < 40; ++i) world.Step(0.25f);
    EXPECT_NEAR(glm::length(Position() - path.corners().back()), 0, 1e-3);
    EXPECT_FALSE(agent->hasPath()) << "arrived";
}

}  // namespace
