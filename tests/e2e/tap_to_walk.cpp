// A press on the ground walks the mother to the touched point, as the
// navigation mesh's "Terrain"-only path query finds it.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "player/character_movement.h"
#include "tests/e2e/game_run.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Expected {
    Vector2 screen;       ///< Where the finger goes down.
    Vector3 destination;  ///< The last corner of the path the press should start.
};

/// The screen point over `target` and the path a press there should give, asked of
/// the same physics world and navigation mesh the game uses.
Expected PathTowards(QuillfenTest::GameRun& run, Vector3 target) {
    auto* camera = Engine::Camera::Main(run.world());
    auto* physics = run.world().GetSystem<Engine::Physics::PhysicsWorld>();
    auto* nav = run.world().GetSystem<Engine::NavMesh>();
    if (!camera || !physics || !nav || !nav->loaded()) throw std::runtime_error("the game has no camera, physics or mesh");
    const Vector3 onScreen = camera->ToScreen(target);
    const Vector2 screen{onScreen.x, onScreen.y};
    Engine::Physics::RayHit hit;
    if (!physics->Raycast(camera->RayThroughScreen(screen), std::numeric_limits<float>::infinity(),
                          Engine::Physics::DefaultQueryLayers, hit))
        throw std::runtime_error("the ray through the tap hits nothing");
    Engine::NavMeshPath path;
    const int terrain = nav->GetAreaFromName("Terrain");
    if (terrain < 0 || !nav->CalculatePath(run.Object("PlayerController").placement().position(), hit.point,
                                           1 << terrain, path))
        throw std::runtime_error("no Terrain path to the tapped point");
    return {screen, path.corners().back()};
}

TEST(TapToWalk, APressOnTheGroundWalksTheMotherToTheTouchedPoint) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(10);
    Engine::GameObject& mother = run.Object("PlayerController");
    auto& movement = *mother.FindComponent<Quillfen::Player::CharacterMovement>();
    const Vector3 start = mother.placement().position();

    const Expected walk = PathTowards(run, start + Vector3(-7, 0, -4));
    EXPECT_GT(Flat(walk.destination, start), 6);
    run.Tap(walk.screen);
    ASSERT_FALSE(movement.Waypoints.empty());
    EXPECT_LT(glm::distance(movement.Waypoints.back(), walk.destination), 1e-3f);
    EXPECT_TRUE(movement.IsMoving);

    run.Frames(60);
    const float halfway = Flat(mother.placement().position(), walk.destination);
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, Flat(start, walk.destination));

    run.Frames(300);
    EXPECT_FALSE(movement.IsMoving);
    EXPECT_LT(Flat(mother.placement().position(), walk.destination), 0.25f);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(TapToWalk, ThePathNeverLeadsOntoTheRoad) {
    // The road is its own navigation area: a tap in its middle finds no Terrain
    // point close enough, so she stays where she is.
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(10);
    Engine::GameObject& mother = run.Object("PlayerController");
    auto* nav = run.world().GetSystem<Engine::NavMesh>();
    ASSERT_NE(nav, nullptr);
    const Vector3 start = mother.placement().position();
    // the road's centre line straight across from her (see the scene's layout)
    Vector3 road{start.x, start.y, 0};
    Engine::NavPoint onMesh;
    for (float z = start.z; z < start.z + 30; z += 0.25f) {
        if (nav->SnapToMesh({start.x, start.y, z}, 0.5f, 1 << nav->GetAreaFromName("Road"), onMesh)) {
            road = onMesh.position + Vector3(0, 0, 2.0f);  // a step in from its near edge
            break;
        }
    }
    ASSERT_TRUE(onMesh.hit) << "no road across from the mother";
    auto* camera = Engine::Camera::Main(run.world());
    const Vector3 screen = camera->ToScreen(road);
    run.Tap({screen.x, screen.y});
    run.Frames(240);
    const Vector3 end = mother.placement().position();
    Engine::NavPoint at;
    ASSERT_TRUE(nav->SnapToMesh(end, 0.5f, Engine::kAllNavAreas, at));
    EXPECT_EQ(at.mask, 1 << nav->GetAreaFromName("Terrain")) << "she walked onto the road";
}

}  // namespace
