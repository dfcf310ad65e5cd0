/*
 * Runs a playing clip's clock, samples bone rotations from it and from a clip being blended in,
 * and writes them to a humanoid skeleton facing the character's way. Init must have found the
 * skeleton and taken the clip lengths first. OnLateFrame then drives a frame: AnimationTick moves
 * the playheads, LerpPose samples the tracks, and Pose corrects the heading and sets the bones.
 * blendStep ties a hand-over together: zero marks a new target for AnimationTick, and OnLateFrame
 * raises it until the target becomes the current clip.
 */
#include "animation/mo_ma_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "engine/render/debug_draw.h"

namespace Quillfen::MotionMatching {
namespace {

using Engine::HumanBone;
using Engine::Quaternion;

// The track is a pointer to member, so one row can sample the current clip and the target clip
// alike.
struct PosedBone {
    HumanBone bone;
    BoneTrack MixamoMotionData::*track;
    Engine::Transform* MoMaAnimator::*field;
};

// The bones given a clip rotation, in posing order (parents before children).
constexpr PosedBone kPosed[] = {
    {HumanBone::Chest, &MixamoMotionData::Spine1, &MoMaAnimator::spine1},
    {HumanBone::UpperChest, &MixamoMotionData::Spine2, &MoMaAnimator::spine2},
    {HumanBone::Neck, &MixamoMotionData::Neck, &MoMaAnimator::neck},
    {HumanBone::Head, &MixamoMotionData::Head, &MoMaAnimator::head},
    {HumanBone::LeftUpperLeg, &MixamoMotionData::LeftUpLeg, &MoMaAnimator::leftThigh},
    {HumanBone::RightUpperLeg, &MixamoMotionData::RightUpLeg, &MoMaAnimator::rightThigh},
    {HumanBone::LeftLowerLeg, &MixamoMotionData::LeftLeg, &MoMaAnimator::leftShin},
    {HumanBone::RightLowerLeg, &MixamoMotionData::RightLeg, &MoMaAnimator::rightShin},
    {HumanBone::LeftFoot, &MixamoMotionData::LeftFoot, &MoMaAnimator::leftFoot},
    {HumanBone::RightFoot, &MixamoMotionData::RightFoot, &MoMaAnimator::rightFoot},
    {HumanBone::LeftShoulder, &MixamoMotionData::LeftShoulder, &MoMaAnimator::leftShoulder},
    {HumanBone::RightShoulder, &MixamoMotionData::RightShoulder, &MoMaAnimator::rightShoulder},
    {HumanBone::LeftUpperArm, &MixamoMotionData::LeftArm, &MoMaAnimator::leftArm},
    {HumanBone::RightUpperArm, &MixamoMotionData::RightArm, &MoMaAnimator::rightArm},
    {HumanBone::LeftLowerArm, &MixamoMotionData::LeftForeArm, &MoMaAnimator::leftElbow},
    {HumanBone::RightLowerArm, &MixamoMotionData::RightForeArm, &MoMaAnimator::rightElbow},
    {HumanBone::LeftHand, &MixamoMotionData::LeftHand, &MoMaAnimator::leftWrist},
    {HumanBone::RightHand, &MixamoMotionData::RightHand, &MoMaAnimator::rightWrist},
};

// Init's lookup order; hips and spine are found but never given a clip rotation.
constexpr std::pair<HumanBone, Engine::Transform* MoMaAnimator::*> kLookup[] = {
    {HumanBone::Hips, &MoMaAnimator::hips},
    {HumanBone::Spine, &MoMaAnimator::spine},
    {HumanBone::Chest, &MoMaAnimator::spine1},
    {HumanBone::UpperChest, &MoMaAnimator::spine2},
    {HumanBone::LeftShoulder, &MoMaAnimator::leftShoulder},
    {HumanBone::LeftUpperArm, &MoMaAnimator::leftArm},
    {HumanBone::LeftLowerArm, &MoMaAnimator::leftElbow},
    {HumanBone::LeftHand, &MoMaAnimator::leftWrist},
    {HumanBone::RightShoulder, &MoMaAnimator::rightShoulder},
    {HumanBone::RightUpperArm, &MoMaAnimator::rightArm},
    {HumanBone::RightLowerArm, &MoMaAnimator::rightElbow},
    {HumanBone::RightHand, &MoMaAnimator::rightWrist},
    {HumanBone::LeftUpperLeg, &MoMaAnimator::leftThigh},
    {HumanBone::LeftLowerLeg, &MoMaAnimator::leftShin},
    {HumanBone::LeftFoot, &MoMaAnimator::leftFoot},
    {HumanBone::RightUpperLeg, &MoMaAnimator::rightThigh},
    {HumanBone::RightLowerLeg, &MoMaAnimator::rightShin},
    {HumanBone::RightFoot, &MoMaAnimator::rightFoot},
    {HumanBone::Neck, &MoMaAnimator::neck},
    {HumanBone::Head, &MoMaAnimator::head},
};

float FrameCount(const MixamoMotionData* clip) { return clip ? static_cast<float>(clip->Timestamp.size()) : 0.0f; }

// A frame of a bone array, limited to its last record.
const Quaternion& Record(const BoneTrack& track, std::uint32_t frame) {
    // The track must not be empty, since size() - 1 would wrap round to a huge limit; the pose
    // methods call PlayableTracks first. With 50 records, frame 80 reads record 49.
    return track[std::min<std::size_t>(frame, track.size() - 1)].Rotations;
}

// The clock's divisor: a clip wraps at its frame count minus one; a one-frame
// clip holds its only frame instead of dividing by zero.
float WrapLength(float frames) { return std::max(1.0f, frames - 1); }

// Hips is tested apart because it supplies the heading but has no row in kPosed. Root and Spine
// are not sampled by Pose, so they may be empty.
bool PlayableTracks(const MixamoMotionData& clip) {
    if (clip.Hips.empty()) return false;
    for (const PosedBone& b : kPosed)
        if ((clip.*b.track).empty()) return false;
    return true;
}

}  // namespace

void MoMaAnimator::Describe(Engine::TypeBuilder<MoMaAnimator>& t) {
    t.Base<Engine::Component>();
    t.Field("CurrentClip", &MoMaAnimator::CurrentClip);
    t.Field("TargetClip", &MoMaAnimator::TargetClip);
    t.Field("HipReference", &MoMaAnimator::HipReference);
    t.Field("ShowRotations", &MoMaAnimator::ShowRotations);
    t.Field("ShowSkeleton", &MoMaAnimator::ShowSkeleton);
    t.Field("CurrentFrame", &MoMaAnimator::CurrentFrame);
    t.Field("TargetFrame", &MoMaAnimator::TargetFrame);
    t.Field("CurrentTime", &MoMaAnimator::CurrentTime);
    t.Field("TargetTime", &MoMaAnimator::TargetTime);
    t.Field("PlayAnimation", &MoMaAnimator::PlayAnimation);
}

void MoMaAnimator::Init() {
    Animator = entity()->FindComponent<Engine::Skeleton>();
    root = &placement();
    if (!Animator) {
        Engine::Log::Warning(entity()->Name() + " has no skeleton to animate", this);
        SetEnabled(false);
        return;
    }
    for (const auto& [bone, field] : kLookup) this->*field = Animator->GetBoneTransform(bone);
    CurrentClipLength = FrameCount(CurrentClip.Get());
    TargetClipLength = FrameCount(TargetClip.Get());
    // Only the current clip is required; the target may still be missing. SetClip does not enable
    // the component again if a clip arrives after this.
    if (CurrentClipLength == 0) {
        Engine::Log::Warning(entity()->Name() + "'s Animation had no frames", this);
        SetEnabled(false);
    }
}

void MoMaAnimator::OnBegin() { Init(); }

// Clip and length change together because the clock wraps by the length; assigning CurrentClip
// alone would keep the old one. The playhead is not touched.
void MoMaAnimator::SetClip(const Engine::Ref<MixamoMotionData>& clip) {
    CurrentClip = clip;
    CurrentClipLength = FrameCount(clip.Get());
}

// Only records the hand-over. If the clip differs from the current one, the zero in blendStep
// makes the next AnimationTick read its length, limit the frame and start its playhead.
void MoMaAnimator::SetTargets(const Engine::Ref<MixamoMotionData>& clip, std::uint32_t frame) {
    TargetFrame = frame;
    TargetClip = clip;
    blendStep = 0;
}

void MoMaAnimator::AnimationTick() {
    const float frames = world().time().frameSeconds() * kFramesPerSecond;
    // fmod keeps the overshoot at the wrap. At 60 rendered frames per second the clock gains about
    // 1.67; a clip of 120 frames wraps at 119, so 118 + 1.67 goes on at 0.67.
    CurrentTime = std::fmod(CurrentTime + frames, WrapLength(CurrentClipLength));
    CurrentFrame = static_cast<std::uint32_t>(CurrentTime);
    step = std::clamp(CurrentTime - static_cast<float>(CurrentFrame), 0.0f, 1.0f);

    const MixamoMotionData* target = TargetClip.Get();
    // Handing over the clip that is already playing needs no second playhead and leaves the
    // current clock undisturbed.
    if (!target || target == CurrentClip.Get()) return;
    // A fresh hand-over starts the target's playhead at the handed frame; after
    // that it runs like the current clock, over the target's own length.
    if (blendStep == 0) {
        TargetClipLength = FrameCount(target);
        // Limits the handed frame to the target's last: 80 in a clip of 50 frames becomes 49. The
        // max keeps an empty clip at 0 instead of converting -1 to unsigned.
        TargetFrame = std::min(TargetFrame, static_cast<std::uint32_t>(std::max(1.0f, TargetClipLength) - 1));
        TargetTime = static_cast<float>(TargetFrame);
    } else {
        TargetTime = std::fmod(TargetTime + frames, WrapLength(TargetClipLength));
        TargetFrame = static_cast<std::uint32_t>(TargetTime);
    }
}

void MoMaAnimator::OnLateFrame() {
    const MixamoMotionData* current = CurrentClip.Get();
    if (!current || CurrentClipLength < 1) return;  // a clip swapped for none or an empty one
    // SetClip can bring in a shorter clip while CurrentFrame keeps its value: 250 in 200 frames
    // becomes 50. Standing before the PlayAnimation test, this holds while paused too.
    CurrentFrame %= static_cast<std::uint32_t>(CurrentClipLength);
    if (!PlayAnimation) return;
    AnimationTick();
    const MixamoMotionData* target = TargetClip.Get();
    if (target == current) {
        LerpPose(CurrentFrame, step);
        DebugGizmos();
        return;
    }
    if (!target || target->Timestamp.empty()) return;
    const auto targetFrames = static_cast<std::uint32_t>(target->Timestamp.size());
    // AnimationTick reads the target's length at a fresh hand-over, so a target replaced in
    // mid-blend without zeroing blendStep could leave TargetFrame past its end.
    if (TargetFrame >= targetFrames) TargetFrame = targetFrames - 1;
    // Raised before posing, so the first blended frame already uses 0.1 and the tenth reaches 1.
    // Progress counts rendered frames, not seconds: about 0.17 s at 60 frames per second, 0.33 s
    // at 30.
    blendStep += kBlendPerFrame;
    LerpPose(*target, TargetFrame, blendStep);
    if (blendStep >= 1) {
        // SetClip takes the new length and the playhead moves over with it, so the clip continues
        // from the frame just posed. Afterwards target and current are the same clip.
        SetClip(TargetClip);
        CurrentFrame = TargetFrame;
        CurrentTime = TargetTime;
    }
    DebugGizmos();
}

void MoMaAnimator::DebugGizmos() {
    if (ShowSkeleton) DebugJointPosition();
    if (ShowRotations) DebugJointRotation();
}

void MoMaAnimator::DebugJointPosition() {
    using Bone = Engine::Transform* MoMaAnimator::*;
    static constexpr std::pair<Bone, Bone> kLines[] = {
        {&MoMaAnimator::hips, &MoMaAnimator::rightThigh},        {&MoMaAnimator::hips, &MoMaAnimator::leftThigh},
        {&MoMaAnimator::hips, &MoMaAnimator::spine},             {&MoMaAnimator::spine, &MoMaAnimator::spine1},
        {&MoMaAnimator::spine1, &MoMaAnimator::spine2},          {&MoMaAnimator::spine2, &MoMaAnimator::neck},
        {&MoMaAnimator::spine2, &MoMaAnimator::leftShoulder},    {&MoMaAnimator::spine2, &MoMaAnimator::rightShoulder},
        {&MoMaAnimator::rightThigh, &MoMaAnimator::rightShin},   {&MoMaAnimator::rightShin, &MoMaAnimator::rightFoot},
        {&MoMaAnimator::leftThigh, &MoMaAnimator::leftShin},     {&MoMaAnimator::leftShin, &MoMaAnimator::leftFoot},
        {&MoMaAnimator::leftShoulder, &MoMaAnimator::leftArm},   {&MoMaAnimator::leftArm, &MoMaAnimator::leftElbow},
        {&MoMaAnimator::leftElbow, &MoMaAnimator::leftWrist},    {&MoMaAnimator::rightShoulder, &MoMaAnimator::rightArm},
        {&MoMaAnimator::rightArm, &MoMaAnimator::rightElbow},    {&MoMaAnimator::rightElbow, &MoMaAnimator::rightWrist},
        {&MoMaAnimator::neck, &MoMaAnimator::head},
    };
    for (const auto& [from, to] : kLines) {
        const Engine::Transform* a = this->*from;
        const Engine::Transform* b = this->*to;
        // A bone the skeleton lacks is null, and a line needs both of its ends.
        if (a && b) Engine::Debug::DrawLine(a->position(), b->position());
    }
}

void MoMaAnimator::DebugJointRotation() {
    using Bone = Engine::Transform* MoMaAnimator::*;
    static constexpr Bone kRays[] = {
        &MoMaAnimator::hips,          &MoMaAnimator::spine,      &MoMaAnimator::spine1,     &MoMaAnimator::spine2,
        &MoMaAnimator::rightThigh,    &MoMaAnimator::rightShin,  &MoMaAnimator::rightFoot,  &MoMaAnimator::leftThigh,
        &MoMaAnimator::leftShin,      &MoMaAnimator::leftFoot,   &MoMaAnimator::leftShoulder, &MoMaAnimator::leftArm,
        &MoMaAnimator::leftElbow,     &MoMaAnimator::leftWrist,  &MoMaAnimator::rightShoulder, &MoMaAnimator::rightArm,
        &MoMaAnimator::rightElbow,    &MoMaAnimator::rightWrist,
    };
    // Rays last as long as a frame, so those of successive frames do not pile up.
    const float duration = world().time().frameSeconds();
    for (Bone bone : kRays) {
        const Engine::Transform* t = this->*bone;
        if (!t) continue;
        const Engine::Color color = bone == &MoMaAnimator::hips ? Engine::Color{0, 1, 0, 1} : Engine::Color{1, 0, 0, 1};
        Engine::Debug::DrawRay(t->position(), t->forward(), color, duration);
    }
}

void MoMaAnimator::DebugAxis(const std::vector<Engine::Ref<Engine::GameObject>>& transforms) {
    for (const Engine::Ref<Engine::GameObject>& object : transforms) {
        if (!object) continue;
        const Engine::Transform* t = &object->placement();
        Engine::Debug::DrawRay(t->position(), t->forward(), {0, 0, 1, 1});
        Engine::Debug::DrawRay(t->position(), t->up(), {0, 1, 0, 1});
        Engine::Debug::DrawRay(t->position(), t->right(), {1, 0, 0, 1});
    }
}

// The bone callback must sample the same moment as hipsSample, or the heading taken out would not
// be the one contained in the bones. Callers test Animator and the tracks beforehand; nothing is
// tested here.
template <class Sample>
void MoMaAnimator::Pose(Quaternion hipsSample, Sample bone) {
    // Read before HipReference is turned, so the bones share one rotation even if that object is
    // the character itself.
    const Quaternion self = placement().rotation();
    Animator->BeginPose();
    Animator->SetBoneWorldRotation(HumanBone::Hips, self);
    // With the root's rotation as the reference space this is the sample itself.
    const Quaternion q = glm::inverse(self) * (self * hipsSample);
    // Only the turn about world up is taken out; the hips' lean stays in the bones' rotations.
    Quaternion heading = Engine::AngleAxis(Engine::ToEuler(q).y, Engine::Vectors::up);
    if (Engine::GameObject* reference = HipReference.Get()) {
        reference->placement().SetRotation(heading);
        heading = reference->placement().rotation();
    }
    const Quaternion inverseHeading = glm::inverse(heading);
    // Swaps the recorded heading for the character's. With an upright character at 90°, recorded
    // hips at 30° and a bone at 40°, the bone gets 90 + 40 - 30 = 100°: 10° off the character, as
    // it was 10° off the hips.
    for (std::size_t i = 0; i < std::size(kPosed); ++i)
        Animator->SetBoneWorldRotation(kPosed[i].bone, inverseHeading * (self * bone(kPosed[i].track)));
}

void MoMaAnimator::LerpPose(std::uint32_t targetFrame, float t) {
    const MixamoMotionData* clip = CurrentClip.Get();
    if (!Animator || !clip || !PlayableTracks(*clip)) return;
    const std::uint32_t from = CurrentFrame;
    auto lerp = [&](BoneTrack MixamoMotionData::*track) {
        const BoneTrack& a = clip->*track;
        // slerp takes the shorter way round, so quaternions of opposite sign but equal orientation
        // blend without a spin.
        return glm::slerp(Record(a, from), Record(a, targetFrame), t);
    };
    Pose(lerp(&MixamoMotionData::Hips), lerp);
}

void MoMaAnimator::LerpPose(const MixamoMotionData& targetClip, std::uint32_t targetFrame, float t) {
    const MixamoMotionData* clip = CurrentClip.Get();
    if (!Animator || !clip || !PlayableTracks(*clip) || !PlayableTracks(targetClip)) return;
    const std::uint32_t from = CurrentFrame;
    auto lerp = [&](BoneTrack MixamoMotionData::*track) {
        return glm::slerp(Record(clip->*track, from), Record(targetClip.*track, targetFrame), t);
    };
    Pose(lerp(&MixamoMotionData::Hips), lerp);
}

void MoMaAnimator::SetPose(const MixamoMotionData& targetClip, std::uint32_t frame) {
    if (!Animator || !PlayableTracks(targetClip)) return;
    // Pose may turn HipReference, so the character's rotation is saved here and written back
    // below, even if both are the same object.
    const Quaternion self = placement().rotation();
    auto sample = [&](BoneTrack MixamoMotionData::*track) { return Record(targetClip.*track, frame); };
    Pose(sample(&MixamoMotionData::Hips), sample);
    placement().SetRotation(self);
}

}  // namespace Quillfen::MotionMatching
