/*
 * Checks what the animation debugging aids show: the text read-out of a search, the preview
 * component's clock and record, and the number and colours of the gizmo lines. The first two tests
 * set fields by hand, step the world and read the results. The drawing tests share one offscreen
 * window for the suite, while each test has its own world and render system.
 */
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "animation/animation_preview.h"
#include "animation/mo_ma_ui.h"
#include "animation/motion_matching.h"
#include "animation_world.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/text.h"

namespace QuillfenTest {
namespace {

using Quillfen::MotionMatching::AnimationPreview;
using Quillfen::MotionMatching::MoMaUI;
using Quillfen::MotionMatching::MotionMatching;

TEST(MoMaUI, ShowsTheChosenClipFrameAndCosts) {
    AnimationWorld w;
    auto clip = SyntheticClip(40);
    clip->SetName("MotherWalk");
    w.clips.push_back(clip);
    Engine::GameObject& o = w.world->CreateGameObject("Read-out");
    auto& search = o.AddComponent<MotionMatching>();
    search.TargetClip = Engine::Ref<MixamoMotionData>(clip);
    search.ChosenFrame = 12;
    search.ChoseFrameCost = 0.25f;
    search.ChosenPose = 0.5f;
    search.ChosenTrajectory = 1.0f / 3;
    // Disabled, the search does not run during the step, so the values set by hand above are still
    // there for the read-out.
    search.SetEnabled(false);
    auto& info = o.AddComponent<Engine::UI::Text>();
    auto& costs = o.AddComponent<Engine::UI::Text>();
    auto& ui = o.AddComponent<MoMaUI>();
    ui.MoMa = Engine::Ref<MotionMatching>(&search);
    ui.ClipInfo = Engine::Ref<Engine::UI::Text>(&info);
    ui.FrameCost = Engine::Ref<Engine::UI::Text>(&costs);
    w.Step(0.01f);
    EXPECT_EQ(info.text, "Clip: MotherWalk, Frame:12");
    // Floats appear with just the digits needed to tell them apart: 0.25 has no trailing zeros,
    // and a third as a float is 0.33333334.
    EXPECT_EQ(costs.text, "F: 0.25\nP: 0.5\n T: 0.33333334");
}

TEST(AnimationPreview, RunsTheClockWithoutPosingAndShowsTheFramesRecord) {
    AnimationWorld w;
    auto clip = SyntheticClip(100);
    w.clips.push_back(clip);
    Engine::GameObject& o = w.world->CreateGameObject("Preview");
    o.SetActive(false);
    o.AddComponent<Engine::Skeleton>().BuildRig = true;
    auto& preview = o.AddComponent<AnimationPreview>();
    preview.CurrentClip = Engine::Ref<MixamoMotionData>(clip);
    preview.PlayAnimation = true;
    o.SetActive(true);
    const Engine::Quaternion rest = preview.leftThigh->localRotation;
    std::uint32_t highest = 0;
    // 400 steps of 1/30 s make about 13.3 seconds, while the clip's timestamps span just under
    // one, so the clock has to wrap many times.
    for (int i = 0; i < 400; ++i) {
        w.Step(1.0f / 30);
        highest = std::max(highest, preview.CurrentFrame);
        ASSERT_LE(preview.CurrentFrame, 98u);
        // SyntheticClip stores the frame number as the record's ID, so a record left over from
        // another frame shows up here.
        ASSERT_EQ(preview.featureVector.ID, static_cast<int>(preview.CurrentFrame));
    }
    EXPECT_GE(highest, 95u);
    EXPECT_EQ(preview.leftThigh->localRotation, rest);
}

// The drawings, counted as the render system gathers them.
class DebugDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The last argument 0 keeps a driver already chosen in the environment. This has to
        // precede the window, as SDL reads the variable when its video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Platform::WindowSettings s;
        s.width = 64;
        s.height = 64;
        s.pace = false;
        window = new Engine::Platform::Window(s);
    }
    static void TearDownTestSuite() { delete window; }
    // Members are destroyed in reverse order, which would end the render system before the world.
    // Resetting the world here makes it go first.
    void TearDown() override { w.world.reset(); }

    std::size_t Lines(MoMaAnimator& a, std::vector<Engine::Color>* colors = nullptr) {
        a.DebugGizmos();
        const Engine::Camera& camera = *w.world->Find("Eye")->FindComponent<Engine::Camera>();
        const auto& list = render->CollectView(*w.world, camera);
        if (colors)
            for (const auto& v : list.lines) colors->push_back({v.color.x, v.color.y, v.color.z, v.color.w});
        // The list holds two vertices per line, so 18 rays give 36 vertices and as many colours.
        return list.lines.size() / 2;
    }

    static Engine::Platform::Window* window;
    AnimationWorld w;
    std::unique_ptr<Engine::RenderSystem> render = std::make_unique<Engine::RenderSystem>();
};
Engine::Platform::Window* DebugDrawing::window = nullptr;

TEST_F(DebugDrawing, TheSkeletonIsNineteenLinesAndTheRotationsEighteenRays) {
    w.world->AddSystem(*render);
    w.world->CreateGameObject("Eye").AddComponent<Engine::Camera>();
    MoMaAnimator& a = w.Character(SyntheticClip(30));
    w.Step(0.01f);
    w.Step(0.01f);  // the rays of the first frames are gone
    EXPECT_EQ(Lines(a), 0u);
    a.ShowSkeleton = true;
    EXPECT_EQ(Lines(a), 19u);
    // Lets the nineteen skeleton lines run out, so that the next count holds rays alone.
    w.Step(0.01f);
    a.ShowSkeleton = false;
    a.ShowRotations = true;
    std::vector<Engine::Color> colors;
    EXPECT_EQ(Lines(a, &colors), 18u);
    ASSERT_EQ(colors.size(), 36u);
    EXPECT_EQ(colors[0], (Engine::Color{0, 1, 0, 1}));
    // Entries 0 and 1 belong to the first ray, the green one; from 2 on come the ends of the other
    // seventeen, all red.
    for (std::size_t i = 2; i < colors.size(); ++i) EXPECT_EQ(colors[i], (Engine::Color{1, 0, 0, 1})) << i;
    w.world->RemoveSystem(*render);
}

}  // namespace
}  // namespace QuillfenTest
