/*
 * Renders small scenes through the whole render system and judges them by the pixels that come
 * out. SetUp builds one scene of camera, sun, ground and box; a test changes part of it, renders,
 * and then reads colours back, usually through At. The pixels belong to the last frame drawn while
 * At projects with the camera as it is now, so a camera move needs a new Render before At is
 * called. Most checks compare channels or two readings with a margin, not exact colours. The last
 * two tests look at the collected draw list and at memory allocations instead.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include "engine/core/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_process_profile.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/skeleton_renderer.h"
#include "engine/render/texture2d.h"
#include "gl_test_context.h"

namespace Engine {
namespace {

// From 0 to 765, so the margins in the tests are on that scale and not on 0 to 255.
int Brightness(Testing::Rgba p) { return p.r + p.g + p.b; }

// A camera looking down at a grey ground plane under a sun from straight above
// (tilted a little), with a box floating over the middle.
class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = &Testing::GlWindow();
        world = Testing::MakeWorld();
        system = std::make_unique<RenderSystem>();
        // Once added, the system also renders on World::Step, which the debug line test relies on.
        world->AddSystem(*system);

        GameObject& cam = world->CreateGameObject("Camera");
        // The tag by which Camera::Main finds the camera.
        cam.tag = "ViewCamera";
        cam.placement().SetPosition({0, 10, -10});
        cam.placement().LookAt({0, 0, 0});
        camera = &cam.AddComponent<Camera>();

        GameObject& sun = world->CreateGameObject("Sun");
        sun.placement().SetRotation(LookRotation({0.1f, -1, 0.05f}));
        light = &sun.AddComponent<Light>();
        light->Intensity = 2;

        ground = std::make_shared<Material>();
        ground->Color = {0.5f, 0.5f, 0.5f, 1};
        GameObject& plane = world->CreateGameObject("Ground");
        auto& r = plane.AddComponent<MeshRenderer>();
        r.Primitive = PrimitiveType::Plane;
        r.Material = Ref<Material>(ground);
        // Wide enough for the tests that read the ground at x = -10 and x = 10.
        plane.placement().localScale = {3, 1, 3};

        GameObject& box = world->CreateGameObject("Box");
        box.placement().SetPosition({0, 2, 0});
        box.placement().localScale = {3, 0.5f, 3};
        boxRenderer = &box.AddComponent<MeshRenderer>();
        boxRenderer->Primitive = PrimitiveType::Box;
    }

    // Gives the colour of whatever was drawn at the point's pixel, which is something else if an
    // object stands in front of it. ToScreen and ScreenPixel both count from the bottom-left, so
    // no flip is needed. The point has to be on screen.
    Testing::Rgba At(Vector3 worldPoint) {
        Vector3 s = camera->ToScreen(worldPoint);
        return Testing::ScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    Platform::Window* window = nullptr;
    std::unique_ptr<World> world;
    std::unique_ptr<RenderSystem> system;
    Camera* camera = nullptr;
    Light* light = nullptr;
    MeshRenderer* boxRenderer = nullptr;
    std::shared_ptr<Material> ground;
};

TEST_F(RenderSystemTest, GroundUnderTheBoxIsInShadowAndTheSkyIsBlue) {
    // Look past the box's edge at the ground in its shadow and beside it.
    boxRenderer->entity()->placement().SetPosition({0, 1.2f, 3});
    system->Render(*world);
    Testing::Rgba shadowed = At({0.15f, 0, 3.1f});
    Testing::Rgba lit = At({-10, 0, -6});
    EXPECT_GT(Brightness(lit), Brightness(shadowed) + 60) << "lit " << lit.r << " shadowed " << shadowed.r;
    // Above the horizon: the default day sky, blue over red.
    camera->placement().LookAt({0, 30, 40});
    system->Render(*world);
    // Five rows below the top edge, with the camera now tilted up by about 22 degrees (20 up over
    // 50 along).
    Testing::Rgba sky = Testing::ScreenPixel(Screen::width() / 2, Screen::height() - 5);
    EXPECT_GT(sky.b, sky.r + 40);
    EXPECT_GT(sky.b, 120);
}

TEST_F(RenderSystemTest, PointLightBrightensWhatItReaches) {
    // With the sun off, the first reading holds just the light that is there without the lamp.
    light->SetEnabled(false);
    system->Render(*world);
    Testing::Rgba unlit = At({-10, 0, -6});
    int dark = Brightness(unlit);
    GameObject& lamp = world->CreateGameObject("Lamp");
    lamp.placement().SetPosition({-10, 1, -6});
    Light& point = lamp.AddComponent<Light>();
    point.Type = LightType::Point;
    point.Color = {1, 0.2f, 0.05f, 1};
    point.Intensity = 1.5f;
    point.Range = 4;
    system->Render(*world);
    Testing::Rgba near = At({-10, 0, -6});
    EXPECT_GT(Brightness(near), dark + 50);
    // Compares what each channel gained, which cancels the light already there: if blue rises by
    // 10, red has to rise by more than 50.
    EXPECT_GT(near.r - unlit.r, 3 * (near.b - unlit.b) + 20);  // its colour
    // About 23 m from the lamp, whose range is 4. The reading is compared with the dark one from
    // another spot, so it relies on the unlit ground being nearly even.
    int outOfRange = Brightness(At({10, 0, 6}));
    EXPECT_LT(std::abs(outOfRange - dark), 12);
}

TEST_F(RenderSystemTest, CullingMaskChangesWhatIsDrawnAtRunTime) {
    boxRenderer->entity()->layer = 3;
    auto red = std::make_shared<Material>();
    red->Color = {1, 0, 0, 1};
    // Unlit, so the red does not depend on the sun.
    red->Lit = false;
    boxRenderer->Material = Ref<Material>(red);
    system->Render(*world);
    // The middle of the box's top face: centre height 2 plus half of 0.5.
    EXPECT_GT(At({0, 2.25f, 0}).r, 200);
    // Clears bit 3 and leaves the other layers drawn.
    camera->CullingMask = ~(1 << 3);
    system->Render(*world);
    Testing::Rgba hidden = At({0, 2.25f, 0});
    EXPECT_LT(hidden.r - hidden.g, 40);  // the grey ground shows instead
}

TEST_F(RenderSystemTest, DebugLinesLastOneFrameUnlessGivenADuration) {
    camera->ClearFlags = CameraClearFlags::SolidColor;
    camera->BackgroundColor = {0, 0, 0, 1};
    // The box would otherwise hover over the middle of the scene, where the lines are read.
    boxRenderer->SetEnabled(false);
    Vector3 a{-20, 0.5f, 0}, b{20, 0.5f, 0};
    // Subtracting red cancels the grey ground, which gives about 0 whatever its brightness, so
    // just the line's own colour counts.
    auto green = [&](Vector3 p) { Testing::Rgba c = At(p); return c.g - c.r; };
    auto blue = [&](Vector3 p) { Testing::Rgba c = At(p); return c.b - c.r; };
    Debug::DrawLine(a, b, {0, 1, 0, 1});
    system->Render(*world);
    EXPECT_GT(green({0, 0.5f, 0}), 100);
    // Nothing was queued since the last frame, so this one must come out without the line.
    system->Render(*world);
    EXPECT_LT(green({0, 0.5f, 0}), 30);

    Debug::DrawRay({-20, 0.5f, 2}, {40, 0, 0}, {0, 0, 1, 1}, 0.5f);
    system->Render(*world);
    EXPECT_GT(blue({0, 0.5f, 2}), 100);
    world->Step(0.2f);  // renders too: still within its half second
    EXPECT_GT(blue({0, 0.5f, 2}), 100);
    // Three more steps bring the total to 0.8 s, past the ray's 0.5 s.
    world->Step(0.2f);
    world->Step(0.2f);
    world->Step(0.2f);
    EXPECT_LT(blue({0, 0.5f, 2}), 30);
}

TEST_F(RenderSystemTest, PostProcessingEffectsApplyOnlyWhenTheProfileHoldsThem) {
    auto colourful = std::make_shared<Material>();
    colourful->Color = {0.1f, 0.6f, 0.1f, 1};
    ground->Color = {0.1f, 0.6f, 0.1f, 1};
    (void)colourful;
    auto profile = std::make_shared<PostProcessProfile>();
    camera->PostProcess = Ref<PostProcessProfile>(profile);
    profile->ColorGrading.Saturation = -100;  // not held yet: no effect
    system->Render(*world);
    Testing::Rgba before = At({-10, 0, -6});
    EXPECT_GT(before.g, before.r + 40);

    profile->ColorGrading.Active = true;
    system->Render(*world);
    Testing::Rgba grey = At({-10, 0, -6});
    // A saturation of -100 removes all colour, so the green ground must end with three nearly
    // equal channels.
    EXPECT_NEAR(grey.r, grey.g, 3);
    EXPECT_NEAR(grey.g, grey.b, 3);

    // Switched off again so that the vignette is judged alone.
    profile->ColorGrading.Active = false;
    profile->Vignette = {true, 1, {0, 0, 0, 1}, 0.4f};
    system->Render(*world);
    Testing::Rgba centre = Testing::ScreenPixel(Screen::width() / 2, Screen::height() / 2);
    Testing::Rgba corner = Testing::ScreenPixel(2, 2);
    // If the centre reads 300, the corner has to stay below 100.
    EXPECT_LT(Brightness(corner), Brightness(centre) / 3);
}

TEST_F(RenderSystemTest, SkeletonIsDrawnInItsTintAndFollowsItsBones) {
    boxRenderer->SetEnabled(false);
    camera->placement().SetPosition({0, 1, -3});
    camera->placement().LookAt({0, 1, 0});
    GameObject& figure = world->CreateGameObject("Figure");
    SkeletonRenderer& skeleton = figure.AddComponent<SkeletonRenderer>();
    // Set before OnSetup, which is called by hand below; the bones are looked up straight after
    // it, with no Step or Render in between.
    skeleton.BuildRig = true;
    skeleton.Tint = {0.9f, 0.1f, 0.1f, 1};
    skeleton.OnSetup();
    // The assertion ends the test at the first missing bone, before the lines below use bones
    // without a null check.
    for (int i = 0; i < kHumanBoneCount; ++i)
        ASSERT_NE(skeleton.Bone(static_cast<HumanBone>(i)), nullptr) << HumanBoneName(static_cast<HumanBone>(i));
    EXPECT_EQ(skeleton.Bone(HumanBone::LeftHand)->parent(), skeleton.Bone(HumanBone::LeftLowerArm));
    system->Render(*world);
    Vector3 chest = skeleton.Bone(HumanBone::Chest)->position();
    Testing::Rgba body = At(chest);
    EXPECT_GT(body.r, body.g + 60);
    // Raise the left arm sideways: the hand leaves its place at the hip.
    Vector3 handBefore = skeleton.Bone(HumanBone::LeftHand)->position();
    Testing::Rgba atHandBefore = At(handBefore);
    EXPECT_GT(atHandBefore.r, atHandBefore.g + 60);
    // Turning by -80 degrees about z takes a direction of (0, -1, 0) to about (-0.98, -0.17, 0),
    // nearly level and out to the left, as +x is right.
    skeleton.Bone(HumanBone::LeftUpperArm)->SetRotation(AngleAxis(-80, {0, 0, 1}));
    system->Render(*world);
    Testing::Rgba atHandAfter = At(handBefore);
    // The old spot must have lost its red, which shows that the drawn mesh moved and not just the
    // bone.
    EXPECT_LT(atHandAfter.r - atHandAfter.g, 40);
    Vector3 handAfter = skeleton.Bone(HumanBone::LeftHand)->position();
    EXPECT_GT(handAfter.y, handBefore.y + 0.3f);
    Testing::Rgba raised = At(handAfter);
    EXPECT_GT(raised.r, raised.g + 60);
}

TEST_F(RenderSystemTest, RenderSettingsSwitchTheSkyAtRunTime) {
    auto day = std::make_shared<SkyMaterial>();
    auto night = std::make_shared<SkyMaterial>();
    night->ZenithColor = {0.01f, 0.01f, 0.04f, 1};
    night->HorizonColor = {0.03f, 0.03f, 0.08f, 1};
    GameObject& env = world->CreateGameObject("Environment");
    RenderSettings& settings = env.AddComponent<RenderSettings>();
    settings.Sky = Ref<SkyMaterial>(day);
    camera->placement().LookAt({0, 30, 40});
    system->Render(*world);
    int dayBrightness = Brightness(Testing::ScreenPixel(Screen::width() / 2, Screen::height() - 5));
    // The same component and camera stay in place, so the next frame has to pick up the new sky by
    // itself.
    settings.SetSky(Ref<SkyMaterial>(night));
    system->Render(*world);
    int nightBrightness = Brightness(Testing::ScreenPixel(Screen::width() / 2, Screen::height() - 5));
    EXPECT_GT(dayBrightness, nightBrightness + 200);
}

TEST_F(RenderSystemTest, MaterialsTextureAndBlend) {
    camera->ClearFlags = CameraClearFlags::SolidColor;
    camera->BackgroundColor = {0, 0, 1, 1};
    boxRenderer->SetEnabled(false);
    // Unlit and white, so the picture's colours reach the screen without shading or tint.
    ground->Lit = false;
    ground->Color = {1, 1, 1, 1};
    // A picture red on the left half, green on the right, on the plane.
    std::vector<std::uint8_t> pixels;
    // Every row is the same, so the result does not depend on which way up the picture is laid;
    // just its left and right matter.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) pixels.insert(pixels.end(), {std::uint8_t(x < 8 ? 255 : 0), std::uint8_t(x < 8 ? 0 : 255), 0, 255});
    auto picture = std::make_shared<Texture2D>();
    picture->SetPixels(16, 16, pixels);
    ground->MainTexture = Ref<Texture2D>(picture);
    system->Render(*world);
    Testing::Rgba left = At({-8, 0, 0}), right = At({8, 0, 0});
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.g, 60);
    EXPECT_GT(right.g, 200);
    EXPECT_LT(right.r, 60);

    // A half-transparent white box over the red half lets half the red through.
    auto glass = std::make_shared<Material>();
    glass->Color = {1, 1, 1, 0.5f};
    glass->Lit = false;
    glass->Transparent = true;
    boxRenderer->Material = Ref<Material>(glass);
    boxRenderer->SetEnabled(true);
    // Centred at height 1 and 2 high, the box has its top face at y = 2, where the reading below
    // is taken.
    boxRenderer->entity()->placement().SetPosition({-8, 1, 0});
    boxRenderer->entity()->placement().localScale = {2, 2, 2};
    system->Render(*world);
    // The line of sight from (0, 10, -10) through this point goes on to meet the ground at (-10,
    // 0, 2.5), still on the red half.
    Testing::Rgba behindGlass = At({-8, 2, 0});
    // Half white and half red both carry full red, so red stays high while green comes from the
    // white alone.
    EXPECT_GT(behindGlass.r, 200);
    EXPECT_GT(behindGlass.g, 120);  // linear 0.5 white over red: about 188 once encoded
    EXPECT_LT(behindGlass.g, 230);
}

// Round primitives lose segments as they shrink on screen; the camera is 14 m
// from the middle of the ground, where a metre spans about 11 of the test's
// 180 rows.
TEST_F(RenderSystemTest, RoundPrimitivesGetTheDetailTheirSizeOnScreenNeeds) {
    GameObject& ball = world->CreateGameObject("Ball");
    MeshRenderer& r = ball.AddComponent<MeshRenderer>();
    r.Primitive = PrimitiveType::Sphere;
    struct Case {
        const char* what;
        float scale;
        bool bySize;  ///< RendererOptions::detailBySize.
        int detail;
        Vector3 position{0, 0, 0};
    };
    // Rows covered near the origin, at about 11 a metre: 12 m gives about 132, 4 m about 44 and
    // the pebble about 1. Level 0 has the most segments. The last case lies about 21 m behind the
    // camera's plane and is still expected in the list.
    const Case cases[] = {
        {"filling much of the screen: full detail", 12, true, 0},
        {"four metres across: half the segments", 4, true, 1},
        {"a pebble: the fewest", 0.1f, true, 2},
        {"a pebble with detail by size off: full detail", 0.1f, false, 0},
        {"large but behind the camera: the fewest", 4, true, 2, {0, 20, -30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ball.placement().localScale = Vector3(c.scale);
        ball.placement().SetPosition(c.position);
        // The renderer is shared by all the cases, so each one sets the option again.
        system->renderer().options.detailBySize = c.bySize;
        const RenderList& list = system->CollectView(*world, *camera);
        const DrawItem* drawn = nullptr;
        // Items carry no name, so the ball is found by the translation in its model matrix. The
        // ground also sits at the origin and is ruled out by its mesh; the box at (0, 2, 0) never
        // matches.
        for (const DrawItem& item : list.items)
            if (item.model[3] == Vector4(c.position, 1) && item.mesh != &system->PrimitiveMesh(PrimitiveType::Plane))
                drawn = &item;
        ASSERT_NE(drawn, nullptr);
        // Compares addresses, so the same shape and level must give the same mesh object on each
        // call.
        EXPECT_EQ(drawn->mesh, &system->PrimitiveMesh(PrimitiveType::Sphere, c.detail));
    }
    // Boxes have one level whatever is asked.
    EXPECT_EQ(&system->PrimitiveMesh(PrimitiveType::Box, 2), &system->PrimitiveMesh(PrimitiveType::Box));
}

TEST_F(RenderSystemTest, SteadyFramesAllocateNothing) {
    GameObject& figure = world->CreateGameObject("Figure");
    SkeletonRenderer& skeleton = figure.AddComponent<SkeletonRenderer>();
    skeleton.BuildRig = true;
    skeleton.OnSetup();
    // Warm-up: what the first frames allocate is allowed and must be over before counting starts.
    for (int i = 0; i < 3; ++i) {
        Debug::DrawLine({0, 0, 0}, {1, 1, 1});
        system->Render(*world);
    }
    AllocationCounter counter;
    for (int i = 0; i < 20; ++i) {
        // A new line each frame keeps the debug queue filling and emptying, so that path is held
        // to zero allocations as well.
        Debug::DrawLine({0, 0, 0}, {1, 1, 1});
        system->Render(*world);
    }
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace Engine
