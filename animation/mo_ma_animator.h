#pragma once
// Plays motion clips on a character's humanoid skeleton. The current clip runs
// on a clock of 100 frames per second of game time; a target clip handed over
// by the search (SetTargets, or the same three assignments) is blended to over
// ten rendered frames and then becomes current. Only bone world rotations are
// written: the hips take the character's heading, and every other posed bone
// its recorded orientation with the recording's heading taken out and the
// character's put in.
//
// The target has its own playhead: a blend starts at the handed frame, the
// target runs on at 100 frames per second over its own clip's length, and
// when the blend completes the current clock goes on from the frame it landed on.
#include <cstdint>
#include <vector>

#include "animation/mixamo_motion_data.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace Engine {
class GameObject;
class Skeleton;
class Transform;
template <class T> class TypeBuilder;
}  // namespace Engine

namespace Quillfen::MotionMatching {

class MoMaAnimator : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<MoMaAnimator>& t);

    /// Frames of a clip played per second of game time.
    static constexpr float kFramesPerSecond = 100;
    /// Blend progress added per rendered frame.
    static constexpr float kBlendPerFrame = 0.1f;

    Engine::Skeleton* Animator = nullptr;       ///< The skeleton of the same object, found by Init.
    Engine::Ref<MixamoMotionData> CurrentClip;  ///< The clip being played.
    Engine::Ref<MixamoMotionData> TargetClip;   ///< The clip being blended to; none before the first hand-over.
    Engine::Ref<Engine::GameObject> HipReference;  ///< Carries the recorded heading while posing; must not hang below a bone.
    bool ShowRotations = false;                 ///< Draws each bone's forward ray.
    bool ShowSkeleton = false;                  ///< Draws the bones as lines.
    std::uint32_t CurrentFrame = 0;             ///< Frame of CurrentClip shown.
    std::uint32_t TargetFrame = 0;              ///< Frame of TargetClip blended to.
    float CurrentClipLength = 0;                ///< Frame count of CurrentClip.
    float TargetClipLength = 0;                 ///< Frame count of TargetClip, taken at Init and at each hand-over.
    Engine::Transform *root = nullptr, *hips = nullptr, *spine = nullptr, *spine1 = nullptr, *spine2 = nullptr,
                      *neck = nullptr, *head = nullptr, *leftThigh = nullptr, *rightThigh = nullptr,
                      *leftShin = nullptr, *rightShin = nullptr, *leftFoot = nullptr, *rightFoot = nullptr,
                      *leftShoulder = nullptr, *rightShoulder = nullptr, *leftArm = nullptr, *rightArm = nullptr,
                      *leftElbow = nullptr, *rightElbow = nullptr, *leftWrist = nullptr,
                      *rightWrist = nullptr;  ///< The component's own transform and the skeleton's bones; null when missing.
    float CurrentTime = 0;  ///< Playhead of CurrentClip, frames.
    float TargetTime = 0;   ///< Playhead of TargetClip, frames.
    float step = 0;         ///< Fraction of CurrentTime past CurrentFrame, 0..1.
    float blendStep = 0;    ///< Progress of the blend to TargetClip, 0..1; 0 marks a fresh hand-over.
    bool PlayAnimation = false;  ///< While false nothing is posed.

    /// Finds the skeleton and bones and takes the clip lengths; a current clip
    /// without frames is refused with a warning and the component disables itself.
    void Init();
    void SetClip(const Engine::Ref<MixamoMotionData>& clip);
    void SetTargets(const Engine::Ref<MixamoMotionData>& clip, std::uint32_t frame);
    /// Poses one frame of a clip without blending.
    void SetPose(const MixamoMotionData& targetClip, std::uint32_t frame);
    /// Poses between CurrentFrame and `targetFrame` of CurrentClip.
    void LerpPose(std::uint32_t targetFrame, float t);
    /// Poses between CurrentClip at CurrentFrame and `targetClip` at `targetFrame`.
    void LerpPose(const MixamoMotionData& targetClip, std::uint32_t targetFrame, float t);

    /// The debug views switched on: the skeleton's bones as 19 lines, each posed
    /// bone's forward as a ray (green for the hips, red for the others).
    void DebugGizmos();
    void DebugJointPosition();
    void DebugJointRotation();
    /// Each transform's forward (blue), up (green) and right (red) as rays.
    static void DebugAxis(const std::vector<Engine::Ref<Engine::GameObject>>& transforms);

    void OnBegin() override;
    void OnLateFrame() override;

protected:
    /// Advances the current clip's clock and the target's playhead by a frame.
    void AnimationTick();

private:
    /// The per-bone rule: `hipsSample` gives the heading reference, `bone(i)`
    /// each posed bone's clip rotation before the heading correction.
    template <class Sample>
    void Pose(Engine::Quaternion hipsSample, Sample bone);
};

}  // namespace Quillfen::MotionMatching
