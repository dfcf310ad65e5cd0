#pragma once
// A world with the game's types for the animation tests, synthetic clips whose
// every record tells its frame and bone apart, and a character with the
// standard rig, a skeleton and a pose animator.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "animation/mixamo_motion_data.h"
#include "animation/mo_ma_animator.h"
#include "engine/animation/skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "tests/support/game_types.h"

namespace QuillfenTest {

using Quillfen::MotionMatching::MixamoMotionData;
using Quillfen::MotionMatching::MoMaAnimator;

/// The rotation a synthetic clip records for bone array `track` (file order) at
/// `frame`: a turn about an axis of its own, by an angle that grows with the frame.
inline Engine::Quaternion SyntheticRotation(int track, int frame) {
    const Engine::Vector3 axis = glm::normalize(Engine::Vector3(1 + track % 3, 0.5f * static_cast<float>(track % 5), 1));
    return Engine::AngleAxis(0.7f * static_cast<float>(frame) + 2.0f * static_cast<float>(track), axis);
}

/// A clip of `frames` frames with every array filled; the hips face straight
/// ahead unless `hips` turns them; `offset` shifts the frames' angles so two
/// clips differ.
inline std::shared_ptr<MixamoMotionData> SyntheticClip(int frames, int offset = 0,
                                                       Engine::Quaternion hips = Engine::IdentityRotation()) {
    auto clip = std::make_shared<MixamoMotionData>();
    clip->SetName("Synthetic" + std::to_string(frames) + "+" + std::to_string(offset));
    for (int f = 0; f < frames; ++f) {
        clip->Timestamp.push_back(static_cast<float>(f) / 100);
        for (int t = 0; t < MixamoMotionData::kTrackCount; ++t) {
            Quillfen::MotionMatching::MotionDataBoneRecord r;
            r.Positions = {static_cast<float>(t), static_cast<float>(f), 0};
            r.Rotations = t == 1 ? hips : hips * SyntheticRotation(t, f + offset);
            clip->Track(t).push_back(r);
        }
        Quillfen::MotionMatching::Features v;
        v.ID = f;
        v.IsFootstep = f % 25 == 0;
        v.Velocity = {0, 0, 1.5f};
        v.FlatDirection = {0, 1};
        v.Pose.LeftFoot = clip->LeftFoot.back();
        v.Pose.RightFoot = clip->RightFoot.back();
        v.Pose.LeftHand = clip->LeftHand.back();
        v.Pose.RightHand = clip->RightHand.back();
        clip->FeatureVectors.push_back(v);
    }
    return clip;
}

/// A second clip with the same records (assets themselves are not copyable).
inline std::shared_ptr<MixamoMotionData> CopyOf(const MixamoMotionData& clip) {
    auto copy = std::make_shared<MixamoMotionData>();
    copy->SetName(clip.Name() + " copy");
    copy->Timestamp = clip.Timestamp;
    copy->Pose = clip.Pose;
    copy->FeatureVectors = clip.FeatureVectors;
    for (int t = 0; t < MixamoMotionData::kTrackCount; ++t) copy->Track(t) = clip.Track(t);
    return copy;
}

class AnimationWorld {
public:
    AnimationWorld() : world(std::make_unique<Engine::World>(GameTypes(), std::filesystem::path())) {}

    /// A character at the origin facing `heading` degrees about up, with the
    /// standard rig 1.7 units tall (or one with its joints at `rest`), playing
    /// `clip`; it wakes at once and starts with the first Step.
    MoMaAnimator& Character(std::shared_ptr<MixamoMotionData> clip, float heading = 0, bool play = true,
                            std::string name = "Walker", const Engine::Vector3 (*rest)[Engine::kHumanBoneCount] = nullptr) {
        Engine::GameObject& o = world->CreateGameObject(std::move(name));
        o.SetActive(false);
        o.placement().SetEulerAngles({0, heading, 0});
        if (rest) Engine::BuildHumanoidRig(*world, o.placement(), *rest);
        auto& skeleton = o.AddComponent<Engine::Skeleton>();
        skeleton.BuildRig = !rest;
        skeleton.Height = 1.7f;
        auto& animator = o.AddComponent<MoMaAnimator>();
        if (clip) animator.CurrentClip = Engine::Ref<MixamoMotionData>(clip);
        clips.push_back(clip);  // references do not own their assets
        animator.PlayAnimation = play;
        Engine::GameObject& reference = world->CreateGameObject("HipReference");
        reference.placement().SetParent(&o.placement(), false);
        animator.HipReference = Engine::Ref<Engine::GameObject>(&reference);
        o.SetActive(true);
        return animator;
    }

    void Step(float dt) { world->Step(dt); }

    std::vector<std::shared_ptr<MixamoMotionData>> clips;
    std::unique_ptr<Engine::World> world;
};

/// Both rotations turn vectors alike (q and -q are one rotation).
inline bool SameRotation(Engine::Quaternion a, Engine::Quaternion b, float tolerance = 1e-4f) {
    return std::abs(std::abs(glm::dot(a, b)) - 1) < tolerance;
}

}  // namespace QuillfenTest
