// Footstep events from flagged animation frames, and strides standing in for them.
#include "audio/reactive/footstep_from_animation.h"

#include <gtest/gtest.h>

#include "animation/mixamo_motion_data.h"
#include "animation/mo_ma_animator.h"
#include "animation/register_types.h"
#include "audio/reactive/animator_footsteps.h"
#include "audio/reactive/stride_footsteps.h"
#include "engine/animation/register_types.h"
#include "core/events/event_listener.h"
#include "engine/core/transform.h"
#include "engine/reflect/describe.h"
#include "tests/audio/game_audio_fixture.h"

namespace GameAudioTest {

// A clip of five frames with feet planting on frames 1 and 3.
class FlaggedClip : public Engine::Component, public Quillfen::Audio::FootstepSource {
public:
    static void Describe(Engine::TypeBuilder<FlaggedClip>& t) { t.Base<Engine::Component>(); }
    // Set by hand in the tests, and free to go past FrameCount, which is how the out-of-range case
    // is made.
    std::uint32_t frame = 0;
    std::uint32_t ShownFrame() const override { return frame; }
    std::size_t FrameCount() const override { return 5; }
    bool IsFootstep(std::size_t f) const override { return f == 1 || f == 3; }
};

namespace {

using namespace Quillfen::Audio;

// Counts raises. The event keeps only the address pushed into its Listeners, so the counter has to
// stay in place for as long as the event may be raised.
struct Count : Quillfen::Events::IEventListener {
    int raised = 0;
    void OnEventRaised() override { ++raised; }
};

class FootstepTest : public GameAudioFixture {
protected:
    // The clip type is defined for these tests alone, so it is registered here, before a test adds
    // one to an object.
    FootstepTest() { Engine::Register<FlaggedClip>(types, "GameAudioTest.FlaggedClip"); }
    std::shared_ptr<Quillfen::Events::GameEvent> step = Event("FootStep");
    Count count;
};

TEST_F(FootstepTest, EveryFrameShowingAFlaggedFrameRaisesTheEvent) {
    step->Listeners.push_back(&count);
    Engine::GameObject& mother = Object("Mother");
    FlaggedClip& clip = mother.AddComponent<FlaggedClip>();
    auto& steps = mother.AddComponent<FootstepFromAnimation>();
    steps.FootStepEvent = step;
    steps.Animator = Engine::Ref<Engine::Component>(&clip);
    struct Shown {
        std::uint32_t frame;
        // A running total, not the raises of this one step. Frame 1 shown twice takes it from 0 to
        // 1 to 2: the event belongs to each world frame that shows a flagged frame, not to each
        // change of frame. Frames 5 and 7 lie past the five records and leave it at 3.
        int raisedAfter;
    } shown[] = {{0, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 3}, {5, 3}, {7, 3}};  // past the records: none
    for (const Shown& s : shown) {
        clip.frame = s.frame;
        Frame();
        EXPECT_EQ(count.raised, s.raisedAfter) << "frame " << s.frame;
    }
}

TEST_F(FootstepTest, AnAnimatorWithoutFootstepFramesIsReportedAndRaisesNothing) {
    step->Listeners.push_back(&count);
    Engine::GameObject& mother = Object("Mother");
    // A component, so the Animator field accepts it, but not a FootstepSource, so it has no frames
    // to ask for.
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
    // One frame at the starting place before the walk begins.
    Frame();
    for (int i = 0; i < 32; ++i) {  // 3.2 m along the ground at 0.1 m a frame, climbing as well
        // The ground part is 0.1 m, the root of 0.06² + 0.08². With the climb of 0.5 m counted in,
        // each step would be about 0.51 m and the walk over 16 m, giving far too many strides.
        walker.placement().Translate({0.06f, 0.5f, 0.08f});
        Frame();
    }
    // 3.2 m holds four strides of 0.75 m, the last ending at 3.0 m. The 0.2 m left over keeps
    // small rounding errors from changing the count.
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
    // Clip and frame are set after the reference was made and no world step follows, so the
    // adapter has to read the animator afresh at each call instead of keeping a copy.
    animator.CurrentClip = clip;
    animator.CurrentFrame = 3;
    EXPECT_EQ(frames.ShownFrame(), 3u);
    EXPECT_EQ(frames.FrameCount(), 5u);
    // Asks about the source directly, without an event or a FootstepFromAnimation component. Frame
    // 3 is flagged and frame 2, tried next, is not.
    EXPECT_TRUE(FootstepFromAnimation::ShownFrameIsFootstep(frames));
    animator.CurrentFrame = 2;
    EXPECT_FALSE(FootstepFromAnimation::ShownFrameIsFootstep(frames));
    EXPECT_FALSE(frames.IsFootstep(7)) << "past the clip's records";
}

}  // namespace
}  // namespace GameAudioTest
