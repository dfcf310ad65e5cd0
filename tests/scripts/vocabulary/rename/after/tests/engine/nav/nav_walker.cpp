/*
 * The expected result of the rename: members change, but the suite keeps its name
 * NavMeshAgentTest.
 */
#include "engine/nav/nav_walker.h"

TEST(NavMeshAgentTest, StartsWhereItStands) {
    RayHit hit;
    EXPECT_EQ(hit.entity, agent.entity().get());
    world.LoadSceneInBackground(scene.manifestIndex);
    EXPECT_EQ(agent.placement().globalScale(), Vector3(1));
}
