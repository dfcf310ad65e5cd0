/*
 * Steps a character through synthetic clips and compares its clock, blend state and bone rotations
 * with values worked out in the test. SyntheticRotation gives a different turn for each bone and
 * frame, so a thigh's rotation tells which frame was posed. Most tests set TargetClip to
 * CurrentClip first, since the animator poses nothing without a target and equal clips start no
 * blend. SetTargets then begins a hand-over, which later steps carry out.
 */
#include "animation/mo_ma_animator.h"

#include <cmath>

#include <gtest/gtest.h>

#include "animation_world.h"
#include "engine/core/alloc_counter.h"
#include "engine/log/log.h"

namespace QuillfenTest {
namespace {

using Engine::HumanBone;
using Engine::Quaternion;

constexpr int kLeftUpLeg = 2;   // file order of the bone arrays
constexpr int kRightHand = 20;

// This is the world rotation, so it includes the character's heading; tests with a turned
// character put that heading in front of the expected value.
Quaternion Thigh(const MoMaAnimator& a) { return a.leftThigh->rotation(); }

TEST(MoMaAnimator, AtSixtyFramesASecondTheClockRunsAtAHundredAndWrapsBelowTheLastFrame) {
    AnimationWorld w;
    MoMaAnimator& a = w.Character(SyntheticClip(101));
    a.TargetClip = a.CurrentClip;
    float expected = 0;
    bool wrapped = false;
    // 120 steps of 1/60 s are two seconds, or 200 clip frames, enough to pass the wrap.
    for (int frame = 0; frame < 120; ++frame) {
        w.Step(1.0f / 60);
        const float before = expected;
        // The wrap is at the frame count less one: 101 frames wrap at 100, so 100.5 becomes 0.5
        // and frame 100 itself is never the current one.
        expected = std::fmod(expected + (1.0f / 60) * 100, 100.0f);
        wrapped = wrapped || expected < before;
        ASSERT_NEAR(a.CurrentTime, expected, 1e-3f) << frame;
        ASSERT_EQ(a.CurrentFrame, static_cast<std::uint32_t>(a.CurrentTime));
        ASSERT_LT(a.CurrentFrame, 100u);
        EXPECT_NEAR(a.step, a.CurrentTime - std::floor(a.CurrentTime), 1e-5f);
        // Steady playback shows the frame itself.
        ASSERT_TRUE(SameRotation(Thigh(a), SyntheticRotation(kLeftUpLeg, static_cast<int>(a.CurrentFrame))));
    }
    EXPECT_TRUE(wrapped);
}

TEST(MoMaAnimator, AHandOverBlendsInTenRenderedFramesAndSwitchesOnTheTenth) {
    AnimationWorld w;
    auto walk = SyntheticClip(200), stand = SyntheticClip(150, 40);
    MoMaAnimator& a = w.Character(walk);
    a.TargetClip = a.CurrentClip;
    w.Step(0.01f);
    w.Step(0.01f);
    a.SetTargets(Engine::Ref<MixamoMotionData>(stand), 30);
    for (int i = 1; i <= 10; ++i) {
        const std::uint32_t from = a.CurrentFrame + 1;  // this frame's clock step
        w.Step(0.01f);
        EXPECT_NEAR(a.blendStep, 0.1f * static_cast<float>(i), 1e-5f) << i;
        // The blend runs from the current clip's frame to the target's, whose
        // playhead starts at the handed frame and runs on at 100 frames a second.
        const std::uint32_t target = 30 + static_cast<std::uint32_t>(i - 1);
        // The tenth step already makes the target the current clip before it returns, so these
        // checks hold for the first nine only.
        if (i < 10) {
            EXPECT_EQ(a.CurrentClip.Get(), walk.get()) << i;
            EXPECT_EQ(a.TargetFrame, target) << i;
            EXPECT_EQ(a.CurrentFrame, from) << i;
        }
        // The stand clip was made with offset 40, so its frame n carries the angles of synthetic
        // frame n + 40. On the tenth step the target is 30 + 9 = 39, the weight is 1, and the
        // result is synthetic frame 79.
        const Quaternion expected = glm::slerp(SyntheticRotation(kLeftUpLeg, static_cast<int>(from)),
                                               SyntheticRotation(kLeftUpLeg, static_cast<int>(target) + 40), a.blendStep);
        EXPECT_TRUE(SameRotation(Thigh(a), expected)) << i;
    }
    EXPECT_GE(a.blendStep, 1.0f);
    EXPECT_EQ(a.CurrentClip.Get(), stand.get());
    // The length is the full frame count, not the index of the last frame.
    EXPECT_EQ(a.CurrentClipLength, 150);
    // Playback goes on from the frame the blend landed on.
    EXPECT_EQ(a.CurrentFrame, 39u);
    w.Step(0.01f);
    EXPECT_EQ(a.CurrentFrame, 40u);
    // Frame 40 of the stand clip plus its offset of 40.
    EXPECT_TRUE(SameRotation(Thigh(a), SyntheticRotation(kLeftUpLeg, 80)));
}

TEST(MoMaAnimator, ANewHandOverDuringABlendRestartsItFromTheCurrentClip) {
    AnimationWorld w;
    auto walk = SyntheticClip(200), stand = SyntheticClip(150, 40), turn = SyntheticClip(90, 70);
    MoMaAnimator& a = w.Character(walk);
    a.TargetClip = a.CurrentClip;
    w.Step(0.01f);
    a.SetTargets(Engine::Ref<MixamoMotionData>(stand), 10);
    // Six steps bring the first blend to 0.6, well short of the switch, so the walk is still the
    // current clip when the turn is handed over.
    for (int i = 0; i < 6; ++i) w.Step(0.01f);
    a.SetTargets(Engine::Ref<MixamoMotionData>(turn), 200);  // past its end: held at its last frame
    w.Step(0.01f);
    EXPECT_NEAR(a.blendStep, 0.1f, 1e-6f);
    EXPECT_EQ(a.TargetFrame, 89u);
    EXPECT_EQ(a.CurrentClip.Get(), walk.get());
    // With the step above these make ten, counted from the second hand-over; the six steps of the
    // first do not shorten it.
    for (int i = 0; i < 9; ++i) w.Step(0.01f);
    EXPECT_EQ(a.CurrentClip.Get(), turn.get());
}

TEST(MoMaAnimator, AHandOverOfTheClipPlayingStartsNoBlend) {
    AnimationWorld w;
    auto walk = SyntheticClip(200);
    MoMaAnimator& a = w.Character(walk);
    a.TargetClip = a.CurrentClip;
    for (int i = 0; i < 5; ++i) w.Step(0.01f);
    a.SetTargets(Engine::Ref<MixamoMotionData>(walk), 120);
    w.Step(0.01f);
    // The handed frame 120 is ignored as well: the clock goes from 5 to 6 as if nothing had been
    // handed over.
    EXPECT_EQ(a.blendStep, 0);
    EXPECT_EQ(a.CurrentFrame, 6u);
    EXPECT_TRUE(SameRotation(Thigh(a), SyntheticRotation(kLeftUpLeg, 6)));
}

TEST(MoMaAnimator, WithoutPlayAnimationNothingIsPosedButTheFrameStaysInTheClip) {
    AnimationWorld w;
    MoMaAnimator& a = w.Character(SyntheticClip(101), 0, false);
    a.TargetClip = a.CurrentClip;
    w.Step(0.01f);
    const Quaternion rest = Thigh(a);
    a.CurrentFrame = 250;
    w.Step(0.01f);
    // Without playback the frame wraps at the full count, 101, and not at 100 as the running clock
    // does: 250 becomes 48.
    EXPECT_EQ(a.CurrentFrame, 250u % 101u);
    EXPECT_EQ(a.CurrentTime, 0);
    EXPECT_EQ(Thigh(a), rest);
}

TEST(MoMaAnimator, WithoutATargetNothingIsPosed) {
    AnimationWorld w;
    MoMaAnimator& a = w.Character(SyntheticClip(101));
    w.Step(0.01f);
    // The clock runs even without a target; only the posing is left out, so the thigh keeps the
    // rig's rest rotation.
    EXPECT_EQ(a.CurrentFrame, 1u);
    EXPECT_TRUE(SameRotation(Thigh(a), Engine::IdentityRotation()));
}

// A recording whose hips face 90° about up from its forward, played on a
// character facing `heading`: the recorded turn is taken out of every posed
// bone and the character's heading put in.
TEST(MoMaAnimator, TheRecordedHeadingIsReplacedByTheCharacters) {
    for (float heading : {0.0f, 30.0f, 250.0f}) {
        AnimationWorld w;
        const Quaternion turned = Engine::AngleAxis(90, Engine::Vectors::up);
        MoMaAnimator& a = w.Character(SyntheticClip(20, 0, turned), heading);
        a.TargetClip = a.CurrentClip;
        // 0.05 s at 100 frames a second lands on frame 5.
        w.Step(0.05f);
        const Quaternion self = Engine::AngleAxis(heading, Engine::Vectors::up);
        // The reference object takes the hips' recorded rotation, which is what has to be removed
        // from the other bones.
        EXPECT_TRUE(SameRotation(a.HipReference->placement().rotation(), turned)) << heading;
        EXPECT_TRUE(SameRotation(a.hips->rotation(), self)) << heading;
        const int f = static_cast<int>(a.CurrentFrame);
        EXPECT_EQ(f, 5);
        // The clip stores turned * R for the thigh. Taking out the recorded turn leaves R, and the
        // heading goes in front: at 30 degrees the thigh ends at the 30 degree turn times R, with
        // nothing left of the 90.
        EXPECT_TRUE(SameRotation(Thigh(a), self * SyntheticRotation(kLeftUpLeg, f))) << heading;
        EXPECT_TRUE(SameRotation(a.rightWrist->rotation(), self * SyntheticRotation(kRightHand, f))) << heading;
        // The spine is found but never given a clip rotation.
        EXPECT_TRUE(SameRotation(a.spine->rotation(), self)) << heading;
    }
}

TEST(MoMaAnimator, SetPosePosesOneFrameAndKeepsTheCharactersRotation) {
    AnimationWorld w;
    auto clip = SyntheticClip(30);
    MoMaAnimator& a = w.Character(clip, 45, false);
    // Playback is off, so this step starts the component without posing, and the rotations below
    // come from SetPose alone.
    w.Step(0.01f);
    a.SetPose(*clip, 12);
    const Quaternion self = Engine::AngleAxis(45, Engine::Vectors::up);
    EXPECT_TRUE(SameRotation(a.placement().rotation(), self));
    EXPECT_TRUE(SameRotation(Thigh(a), self * SyntheticRotation(kLeftUpLeg, 12)));
    a.SetPose(*clip, 500);  // limited to the last frame
    EXPECT_TRUE(SameRotation(Thigh(a), self * SyntheticRotation(kLeftUpLeg, 29)));
}

TEST(MoMaAnimator, AClipWithoutFramesIsRefusedWithAWarningAndTheAnimatorStops) {
    // Declared before the world, so it is listening when the animators start and outlives them.
    Engine::CapturingLogSink log;
    AnimationWorld w;
    auto empty = std::make_shared<MixamoMotionData>();
    MoMaAnimator& a = w.Character(empty, 0, true, "Mother");
    // A missing clip must end the same way as a clip with no frames: a warning with the
    // character's name, and a disabled animator.
    MoMaAnimator& none = w.Character(nullptr, 0, true, "Child");
    w.Step(0.01f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Mother's Animation had no frames"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Child's Animation had no frames"));
    EXPECT_FALSE(a.enabled());
    EXPECT_FALSE(none.enabled());
    w.Step(0.01f);
    EXPECT_EQ(a.CurrentTime, 0);
}

TEST(MoMaAnimator, ACurrentClipTakenAwayOrOneFrameLongPosesNothingAndDoesNotDivideByZero) {
    AnimationWorld w;
    MoMaAnimator& a = w.Character(SyntheticClip(40));
    a.TargetClip = a.CurrentClip;
    w.Step(0.01f);
    auto empty = std::make_shared<MixamoMotionData>();
    a.SetClip(Engine::Ref<MixamoMotionData>(empty));
    a.TargetClip = a.CurrentClip;
    EXPECT_NO_FATAL_FAILURE(w.Step(0.01f));
    // One frame makes the wrap length 1 - 1 = 0, and a floating-point remainder by zero is NaN;
    // hence the check that the time stays finite.
    auto single = SyntheticClip(1);
    a.SetClip(Engine::Ref<MixamoMotionData>(single));
    a.TargetClip = a.CurrentClip;
    w.Step(0.3f);
    EXPECT_EQ(a.CurrentFrame, 0u);
    EXPECT_TRUE(std::isfinite(a.CurrentTime));
}

TEST(MoMaAnimator, PosingAndBlendingAllocateNothing) {
    AnimationWorld w;
    auto walk = SyntheticClip(200), stand = SyntheticClip(150, 40);
    MoMaAnimator& a = w.Character(walk);
    a.TargetClip = a.CurrentClip;
    // The first step starts the components, which may allocate, so the counter is created only
    // after it.
    w.Step(1.0f / 60);
    Engine::AllocationCounter counter;
    for (int i = 0; i < 400; ++i) {
        // Every 40 steps a hand-over alternates the clips: the stand at 0, the walk at 40, the
        // stand at 80. The count thus covers blends, switches and steady playback.
        if (i % 40 == 0) a.SetTargets(Engine::Ref<MixamoMotionData>(i % 80 ? walk : stand), 17);
        w.Step(1.0f / 60);
    }
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace QuillfenTest
