/*
 * Checks the camera's mapping between world points and screen pixels, its choice of main camera
 * and its layer mask. Each test gets a new World; MakeCamera places a camera in it and sets the
 * global screen size, which the projection reads, so the latest call's size is the one in force.
 * TearDown puts the size back because it outlives the fixture. Known angles pin down the absolute
 * mapping first, then a round trip over several poses checks FromScreen, ToScreen and
 * RayThroughScreen against one another.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "gl_test_context.h"

namespace Engine {
namespace {

struct Pose {
    Vector3 position;
    Vector3 euler;  ///< Degrees.
    // Vertical, in degrees: at 90, half the view's height equals the depth.
    float fov;
    int width, height;
};

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { world = Testing::MakeWorld(); }
    void TearDown() override { Screen::SetSize(1280, 720); }
    Camera& MakeCamera(const Pose& pose) {
        GameObject& o = world->CreateGameObject("Camera");
        o.placement().SetPosition(pose.position);
        o.placement().SetEulerAngles(pose.euler);
        Camera& c = o.AddComponent<Camera>();
        c.FieldOfView = pose.fov;
        Screen::SetSize(pose.width, pose.height);
        return c;
    }
    std::unique_ptr<World> world;
};

TEST_F(CameraTest, ProjectsAlongItsAxesWithTheOriginBottomLeft) {
    // At depth 10 the half-height is 10 * tan(45) = 10 units, which fills the 200 pixels above the
    // centre, so one unit there is 20 pixels.
    Camera& c = MakeCamera({{0, 0, 0}, {0, 0, 0}, 90, 800, 400});
    Vector3 centre = c.ToScreen({0, 0, 10});
    EXPECT_NEAR(centre.x, 400, 1e-3);
    EXPECT_NEAR(centre.y, 200, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    // 90 degrees vertically: a point 45 degrees up sits on the top edge.
    EXPECT_NEAR(c.ToScreen({0, 10, 10}).y, 400, 1e-2);
    EXPECT_NEAR(c.ToScreen({0, -10, 10}).y, 0, 1e-2);
    // +x is to the right on screen (left-handed world).
    EXPECT_GT(c.ToScreen({1, 0, 10}).x, 400);
    EXPECT_NEAR(c.ToScreen({20, 0, 10}).x, 800, 1e-2);            // aspect 2: half-width is 2 x 10
    EXPECT_LT(c.ToScreen({0, 0, -5}).z, 0);                       // behind the camera
}

TEST_F(CameraTest, WorldToScreenAndScreenRaysRoundTrip) {
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, 60, 1280, 720},
        {{3, 12, -20}, {30, 0, 0}, 60, 1280, 720},
        {{-5, 2, 8}, {10, 135, 0}, 45, 720, 1280},
        {{100, 40, 100}, {60, 250, 0}, 75, 640, 480},
        {{0, 1.6f, 0}, {-20, 300, 15}, 90, 1920, 1080},  // rolled and looking up
        {{54.87f, 25.6f, -17.2f}, {22.41f, 290, 0}, 60, 1280, 720},
    };
    const Vector2 screenPoints[] = {{0.5f, 0.5f}, {0.1f, 0.2f}, {0.9f, 0.8f}, {0.0f, 1.0f}, {1.0f, 0.0f}};
    const float depths[] = {0.5f, 3, 25, 400};
    for (const Pose& pose : poses) {
        Camera& c = MakeCamera(pose);
        for (Vector2 s01 : screenPoints)
            for (float depth : depths) {
                SCOPED_TRACE(::testing::Message() << "pose at " << pose.position.x << "," << pose.position.y << ","
                                                  << pose.position.z << " screen " << s01.x << "," << s01.y
                                                  << " depth " << depth);
                Vector3 screen(s01.x * pose.width, s01.y * pose.height, depth);
                // A point, which hides the fixture's World of the same name for the rest of the
                // loop body.
                Vector3 world = c.FromScreen(screen);
                Vector3 back = c.ToScreen(world);
                EXPECT_NEAR(back.x, screen.x, 0.05);  // pixels
                EXPECT_NEAR(back.y, screen.y, 0.05);
                // The slack grows with depth: 0.0015 at depth 0.5, 0.401 at depth 400.
                EXPECT_NEAR(back.z, depth, 1e-3 * (1 + depth));

                Ray ray = c.RayThroughScreen(Vector2(screen));
                EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5);
                // The ray passes through the world point, in front of its origin.
                Vector3 toPoint = world - ray.origin;
                float along = glm::dot(toPoint, ray.direction);
                // Rays start on the near plane, so a point nearer than that lies behind the origin
                // and its distance along the ray is not positive.
                if (depth > c.NearClipPlane) {
                    EXPECT_GT(along, 0);
                }
                // Taking away the part along the ray leaves the perpendicular offset; this needs
                // the unit length checked above.
                EXPECT_NEAR(glm::length(toPoint - ray.direction * along), 0, 1e-3 * (1 + depth));
                // The origin lies on the near plane.
                EXPECT_NEAR(c.ToScreen(ray.origin).z, c.NearClipPlane, 1e-4);
            }
    }
}

TEST_F(CameraTest, MainCameraIsTheEnabledCameraTaggedMainCamera) {
    Camera& other = MakeCamera({{0, 0, 0}, {0, 0, 0}, 60, 1280, 720});
    EXPECT_EQ(Camera::Main(*world), nullptr);
    Camera& main = MakeCamera({{0, 0, 0}, {0, 0, 0}, 60, 1280, 720});
    main.entity()->tag = "ViewCamera";
    EXPECT_EQ(Camera::Main(*world), &main);
    // The other camera is still enabled but has no tag, so it must not step in.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(*world), nullptr);
    (void)other;
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera& c = MakeCamera({{0, 0, 0}, {0, 0, 0}, 60, 1280, 720});
    EXPECT_TRUE(c.DrawsLayer(0));
    EXPECT_TRUE(c.DrawsLayer(31));
    // Bits 3 and 5 give 8 + 32 = 40; layer 0, drawn a moment ago, drops out.
    c.CullingMask = (1 << 3) | (1 << 5);
    EXPECT_FALSE(c.DrawsLayer(0));
    EXPECT_TRUE(c.DrawsLayer(3));
    EXPECT_TRUE(c.DrawsLayer(5));
    EXPECT_FALSE(c.DrawsLayer(32));
}

}  // namespace
}  // namespace Engine
