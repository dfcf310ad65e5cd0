#pragma once
// A motion clip: frame by frame, the world orientation and position of 21 bones
// of the recorded character and one feature record. Read-only once loaded;
// clips are made by tools/motionclips and read from ".moclip" files
// (motion_clip_file.h), which guarantee that every per-frame array has the
// frame count's length, at least two frames, finite numbers and unit rotations.
#include <cmath>
#include <cstdint>
#include <vector>

#include "animation/features.h"
#include "engine/asset/asset.h"

namespace Quillfen::MotionMatching {

using BoneTrack = std::vector<MotionDataBoneRecord>;

/// What the motion search reads of a clip, one column per value and one entry
/// per frame, so consecutive candidates are read side by side: the flat
/// direction, the velocity normalised as the search normalises it, and the
/// rotations of the four matched bones in cost order (left hand, right hand,
/// left foot, right foot; x, y, z, w). 21 floats, 84 bytes, a frame.
struct SearchColumns {
    static constexpr int kPoseColumns = 16;
    std::vector<float> flatX, flatZ;                  ///< FlatDirection.
    std::vector<float> velocityX, velocityY, velocityZ;  ///< Velocity normalised (zero when 1e-5 or shorter).
    std::vector<float> pose[kPoseColumns];            ///< Column 4 × slot + component.
    std::size_t size() const { return flatX.size(); }
    static constexpr std::size_t kBytesPerFrame = (2 + 3 + kPoseColumns) * sizeof(float);
};

/// A vector normalised as the search normalises velocities: zero when its
/// length is 1e-5 or less.
inline Engine::Vector3 SearchDirection(Engine::Vector3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 1e-5f ? v / length : Engine::Vector3(0);
}

class MixamoMotionData : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<MixamoMotionData>& t);

    /// The bone arrays the indexer reaches, in index order (Root is not one of them).
    static constexpr int kIndexedBones = 20;

    std::vector<float> Timestamp;          ///< Seconds of each frame; its length is the frame count.
    MoMaPose Pose;                         ///< A pose for the clip as a whole (authoring data).
    std::vector<Features> FeatureVectors;  ///< One per frame.
    BoneTrack Root, Hips, LeftUpLeg, LeftLeg, LeftFoot, RightUpLeg, RightLeg, RightFoot, Spine, Spine1, Spine2,
        LeftShoulder, LeftArm, LeftForeArm, LeftHand, Neck, Head, RightShoulder, RightArm, RightForeArm,
        RightHand;  ///< One record per frame for each bone.

    /// The bone array of `index`: 0 Hips, 1 Spine, 2 Spine1, 3 Spine2, 4 Neck, 5 Head,
    /// 6/7 Left/RightUpLeg, 8/9 Left/RightLeg, 10/11 Left/RightFoot, 12/13 Left/RightShoulder,
    /// 14/15 Left/RightArm, 16/17 Left/RightForeArm, 18/19 Left/RightHand. Any other index
    /// throws std::out_of_range "Mr. skeleton is out of bones".
    const BoneTrack& Item(std::int32_t index) const;
    const BoneTrack& operator[](std::int32_t index) const { return Item(index); }

    /// The frame's stored pose itself (not a copy); `frame` below the frame count.
    const MoMaPose& GetCurrentPose(std::uint32_t frame) const;

    /// The feature records as the search streams them, one per frame; made by
    /// BuildSearchFrames (clip files and the search's start do it).
    SearchColumns SearchFrames;
    /// Fills SearchFrames from FeatureVectors.
    void BuildSearchFrames();
    /// SearchFrames matches FeatureVectors and the frame count.
    bool HasSearchFrames() const {
        return !Timestamp.empty() && SearchFrames.size() == Timestamp.size() && FeatureVectors.size() == Timestamp.size();
    }

    /// The 21 bone arrays in file order (Root, Hips, LeftUpLeg, ..., RightHand).
    static constexpr int kTrackCount = 21;
    BoneTrack& Track(int fileOrder);
    const BoneTrack& Track(int fileOrder) const;
    /// The name of a bone array in file order ("Root", "Hips", ...).
    static const char* TrackName(int fileOrder);
};

}  // namespace Quillfen::MotionMatching
