#include "engine/nav/nav_mesh_agent.h"

TEST(NavMeshAgentTest, StartsWhereItStands) {
    RaycastHit hit;
    world.LoadSceneAsync(scene.buildIndex);
    EXPECT_EQ(agent.transform().lossyScale(), Vector3(1));
}
