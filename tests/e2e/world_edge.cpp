// However far she walks, the camera that follows the mother sees land to the
// screen's corners: the walkable ground ends well inside the field.
#include <limits>

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/gpu.h"
#include "player/character_movement.h"
#include "tests/e2e/game_run.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

/// The farthest point along `direction` from `start`, in half-metre steps over the ground, that a path over the
/// mother's ground ("Terrain") reaches.
Vector3 FarthestReach(const Engine::NavMesh& nav, const Engine::Physics::PhysicsWorld& physics, Vector3 start,
                      Vector3 direction) {
    const int terrain = nav.GetAreaFromName("Terrain");
    // Stays the answer when no sample passes.
    Vector3 farthest = start;
    Engine::NavMeshPath path;
    // Samples distances 0 to 129.5. A failed sample is skipped and does not end the search, so
    // ground beyond an obstacle counts if a path leads round to it; the last sample that passes
    // wins.
    for (float d = 0; d < 130; d += 0.5f) {
        Engine::Physics::RayHit ground;
        // The ray starts 200 above the start's own height and goes straight down, so the ground
        // may rise or fall along the way.
        const Vector3 above = start + direction * d + Vector3(0, 200, 0);
        if (!physics.Raycast(above, Vector3(0, -1, 0), ground)) continue;
        Engine::NavPoint hit;
        // The order matters: the path needs the snapped point, and its last corner is read only
        // once a path was found. A path that ends more than 0.1 from the snapped point stops short
        // of it and does not count as reaching it.
        if (!nav.SnapToMesh(ground.point, 0.5f, 1 << terrain, hit) ||
            !nav.CalculatePath(start, hit.position, 1 << terrain, path) ||
            glm::distance(path.corners().back(), hit.position) > 0.1f)
            continue;
        farthest = hit.position;
    }
    return farthest;
}

// Puts the mother at the farthest reachable point in eight directions and casts a ray through four
// screen corners at each, 32 checks in all.
TEST(WorldEdge, FromTheFarthestGroundSheCanReachTheCameraStillSeesLandInEveryCorner) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(2);
    Engine::GameObject& mother = run.Object("PlayerController");
    auto& walk = *mother.FindComponent<Quillfen::Player::CharacterMovement>();
    const auto& nav = *run.world().GetSystem<Engine::NavMesh>();
    auto* physics = run.world().GetSystem<Engine::Physics::PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    const Vector2 screen = Engine::Gpu::ScreenSize();
    // One pixel in from each edge: on a 1920 by 1080 screen the last corner would be (1919, 1079).
    const Vector2 corners[] = {{1, 1}, {screen.x - 1, 1}, {1, screen.y - 1}, {screen.x - 1, screen.y - 1}};
    // The diagonals use 0.7071, about one over the square root of two, so each direction has a
    // length of about 1 and `d` means the same distance along all eight.
    const Vector3 directions[] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1},
                                  {-0.7071f, 0, -0.7071f}, {-0.7071f, 0, 0.7071f}, {0.7071f, 0, -0.7071f},
                                  {0.7071f, 0, 0.7071f}};
    // Read once, before she is moved, so each search sets out from her first position and not from
    // the last edge she was put on.
    const Vector3 start = mother.placement().position();
    for (const Vector3& direction : directions) {
        const Vector3 at = FarthestReach(nav, *physics, start, direction);
        // Drops what is left of a walk before she is moved, so that she stands at `at` while the
        // camera settles.
        walk.Waypoints.clear();
        walk.IsMoving = false;
        mother.placement().SetPosition(at);
        run.Frames(10 * 60);  // the camera catches up
        auto* camera = Engine::Camera::Main(run.world());
        ASSERT_NE(camera, nullptr);
        for (const Vector2& c : corners) {
            Engine::Physics::RayHit hit;
            // The ray has no length limit, so land at any distance will do and a miss means the
            // corner looks past it. EXPECT lets the other corners and directions be checked after
            // a miss.
            EXPECT_TRUE(physics->Raycast(camera->RayThroughScreen(c), std::numeric_limits<float>::infinity(),
                                         Engine::Physics::DefaultQueryLayers, hit))
                << "standing at (" << at.x << ", " << at.z << ") the screen corner (" << c.x << ", " << c.y
                << ") shows no land";
        }
    }
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
