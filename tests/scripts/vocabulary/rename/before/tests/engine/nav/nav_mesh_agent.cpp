/*
 * Input for the rename: former member names beside a suite name that is kept.
 */
#include "engine/nav/nav_mesh_agent.h"

TEST(NavMeshAgentTest, StartsWhereItStands) {
    RaycastHit hit;
    EXPECT_EQ(hit.gameObject, agent.gameObject().get());
    world.LoadSceneAsync(scene.buildIndex);
    EXPECT_EQ(agent.transform().lossyScale(), Vector3(1));
}
