// Footstep events from the flagged animation frames the clock passes, and
// strides standing in for them.
#include "audio/reactive/footstep_from_animation.h"

#include <cmath>

#include <gtest/gtest.h>

#include "animation/mixamo_motion_data.h"
#include "animation/mo_ma_animator.h"
#include "animation/motion_clip_file.h"
#include "animation/register_types.h"
#include "audio/reactive/animator_footsteps.h"
#include "audio/reactive/stride_footsteps.h"
#include "engine/animation/humanoid_bones.h"
#include "engine/animation/register_types.h"
#include "engine/animation/skeleton.h"
#include "core/events/event_listener.h"
#include "engine/core/transform.h"
#include "engine/reflect/describe.h"
#include "tests/audio/game_audio_fixture.h"

namespace GameAudioTest {

// A clip of five frames with feet planting on frames 1 and 3, its clock
// wrapping at frame 4 as the pose animator's does.
class FlaggedClip : public Engine::Component, public Quillfen::Audio::FootstepSource {
public:
    static void Describe(Engine::TypeBuilder<FlaggedClip>& t) { t.Base<Engine::Component>(); }
    std::uint32_t frame = 0;
    int clip = 1;
    std::uint32_t ShownFrame() const override { return frame; }
    std::size_t FrameCount() const override { return clip ? 5 : 0; }
    bool IsFootstep(std::size_t f) const override { return f == 1 || f == 3; }
    const void* PlayingClip() const override { return clip ? &clips[clip] : nullptr; }
    std::uint32_t LoopFrames() const override { return 4; }

private:
    int clips[3] = {};
};

namespace {

using namespace Quillfen::Audio;

struct Count : Quillfen::Events::IEventListener {
    int raised = 0;
    void OnEventRaised() override { ++raised; }
};

class FootstepTest : public GameAudioFixture {
protected:
    FootstepTest() { Engine::Register<FlaggedClip>(types, "GameAudioTest.FlaggedClip"); }
    std::shared_ptr<Quillfen::Events::GameEvent> step = Event("FootStep");
    Count count;
};

TEST_F(FootstepTest, EachFlaggedFrameTheClockPassesRaisesTheEventOnce) {
    step->Listeners.push_back(&count);
    Engine::GameObject& mother = Object("Mother");
    FlaggedClip& clip = mother.AddComponent<FlaggedClip>();
    auto& steps = mother.AddComponent<FootstepFromAnimation>();
    steps.FootStepEvent = step;
    steps.Animator = Engine::Ref<Engine::Component>(&clip);
    struct Shown {
        int clip;
        std::uint32_t frame;
        int raisedAfter;
        const char* why;
    } shown[] = {
        {1, 1, 1, "the first frame seen: the frame shown counts"},
        {1, 1, 1, "shown again (a screen quicker than the clock): heard once"},
        {1, 2, 1, "an unflagged frame"},
        {1, 0, 2, "round the loop: 3 passed unseen"},
        {1, 2, 3, "1 passed unseen"},
        {1, 1, 5, "a whole loop less one: 3, 0 and 1 passed"},
        {2, 3, 6, "a new clip: the frame shown counts"},
        {2, 3, 6, "the clock stood still"},
        {0, 1, 6, "no clip playing: no frames"},
        {1, 3, 7, "a clip again: the frame shown counts"},
        {1, 7, 7, "past the records: nothing"},
    };
    for (const Shown& s : shown) {
        clip.clip = s.clip;
        clip.frame = s.frame;
        Frame();
        EXPECT_EQ(count.raised, s.raisedAfter) << s.why;
    }
}

// The mother's walk clip on her rig, played by the pose animator at a screen
// rate: every heel strike the 100 frames/s clock passes is heard once, however
// many rendered frames show it (none, one or two).
TEST_F(FootstepTest, EveryHeelStrikeOfTheWalkIsHeardAtEveryFrameRate) {
    Engine::RegisterAnimationTypes(types);
    Quillfen::RegisterAnimationTypes(types);
    auto clip = Keep(Quillfen::MotionMatching::LoadMotionClip(std::filesystem::path(QF_SOURCE_DIR) /
                                                              "content/assets/animation/MotherWalk.moclip"));
    const std::size_t count = clip->FeatureVectors.size();
    const std::size_t loop = count - 1;
    const double seconds = 12.345;
    // Heel strikes the clock passes: the flagged frames among the whole frames it
    // moves through, from frame 0 shown at the start.
    int passed = 0;
    for (long k = 0; k <= static_cast<long>(std::floor(seconds * 100)); ++k)
        passed += clip->FeatureVectors[static_cast<std::size_t>(k) % loop].IsFootstep;
    ASSERT_GT(passed, 20) << "a walk of twelve seconds plants many steps";

    for (const int fps : {30, 60, 144}) {
        Engine::GameObject& mother = Object("Mother at " + std::to_string(fps));
        mother.SetActive(false);
        mother.AddComponent<Engine::Skeleton>();
        Engine::BuildHumanoidRig(*world, mother.placement(), 1.68f);
        auto& animator = mother.AddComponent<Quillfen::MotionMatching::MoMaAnimator>();
        animator.CurrentClip = clip;
        animator.TargetClip = clip;
        animator.PlayAnimation = true;
        auto& frames = mother.AddComponent<AnimatorFootsteps>();
        frames.Animator = Engine::Ref<Quillfen::MotionMatching::MoMaAnimator>(&animator);
        auto& steps = mother.AddComponent<FootstepFromAnimation>();
        steps.FootStepEvent = step;
        steps.Animator = Engine::Ref<Engine::Component>(&frames);
        Count heard;
        step->Listeners.push_back(&heard);
        mother.SetActive(true);
        int shownFlagged = 0;
        const int rendered = static_cast<int>(std::lround(seconds * fps));
        // One frame more: the footsteps read the frame the animator showed at the frame before.
        for (int f = 0; f <= rendered; ++f) {
            Frame(f < rendered ? 1.0 / fps : 1e-6);
            shownFlagged += f < rendered && FootstepFromAnimation::ShownFrameIsFootstep(frames);
        }
        step->Listeners.clear();
        EXPECT_EQ(heard.raised, passed) << fps << " frames a second";
        if (fps == 60) {
            EXPECT_LT(shownFlagged, passed) << "at 60 frames a second the clock skips heel strikes";
        }
        mother.SetActive(false);
    }
}

TEST_F(FootstepTest, AnAnimatorWithoutFootstepFramesIsReportedAndRaisesNothing) {
    step->Listeners.push_back(&count);
    Engine::GameObject& mother = Object("Mother");
    Transcript& notAnimator = mother.AddComponent<Transcript>();
    auto& steps = mother.AddComponent<FootstepFromAnimation>();
    steps.FootStepEvent = step;
    steps.Animator = Engine::Ref<Engine::Component>(&notAnimator);
    Frames(0.1);
    EXPECT_EQ(count.raised, 0);
}

TEST_F(FootstepTest, AWalkerPlantsAFootEachStride) {
    step->Listeners.push_back(&count);
    Engine::GameObject& walker = Object("Villager");
    auto& stride = walker.AddComponent<StrideFootsteps>();
    stride.StrideLength = 0.75f;
    auto& steps = walker.AddComponent<FootstepFromAnimation>();
    steps.FootStepEvent = step;
    steps.Animator = Engine::Ref<Engine::Component>(&stride);
    Frame();
    for (int i = 0; i < 32; ++i) {  // 3.2 m along the ground at 0.1 m a frame, climbing as well
        walker.placement().Translate({0.06f, 0.5f, 0.08f});
        Frame();
    }
    EXPECT_EQ(count.raised, 4);
}

TEST_F(FootstepTest, ThePoseAnimatorsClipGivesTheFootstepFrames) {
    Engine::RegisterAnimationTypes(types);
    Quillfen::RegisterAnimationTypes(types);
    Engine::GameObject& mother = Object("Mother");
    auto& animator = mother.AddComponent<Quillfen::MotionMatching::MoMaAnimator>();
    auto& frames = mother.AddComponent<AnimatorFootsteps>();
    EXPECT_EQ(frames.FrameCount(), 0u) << "no animator: no frames";
    frames.Animator = Engine::Ref<Quillfen::MotionMatching::MoMaAnimator>(&animator);
    EXPECT_EQ(frames.FrameCount(), 0u) << "no clip playing: no frames";
    auto clip = std::make_shared<Quillfen::MotionMatching::MixamoMotionData>();
    clip->FeatureVectors.resize(5);
    clip->FeatureVectors[1].IsFootstep = clip->FeatureVectors[3].IsFootstep = true;
    animator.CurrentClip = clip;
    animator.CurrentFrame = 3;
    EXPECT_EQ(frames.ShownFrame(), 3u);
    EXPECT_EQ(frames.FrameCount(), 5u);
    EXPECT_EQ(frames.PlayingClip(), clip.get());
    EXPECT_EQ(frames.LoopFrames(), 4u) << "the animator's clock wraps at the frame count - 1";
    EXPECT_TRUE(FootstepFromAnimation::ShownFrameIsFootstep(frames));
    animator.CurrentFrame = 2;
    EXPECT_FALSE(FootstepFromAnimation::ShownFrameIsFootstep(frames));
    EXPECT_FALSE(frames.IsFootstep(7)) << "past the clip's records";
}

}  // namespace
}  // namespace GameAudioTest
