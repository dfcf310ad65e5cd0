#pragma once
// The ".moclip" file of a motion clip, version 1. Little-endian throughout:
//
//   "QFMOCLIP"  u32 version
//   Timestamp       u32 n, n × f32
//   Pose            4 × bone record (LeftFoot, RightFoot, LeftHand, RightHand)
//   FeatureVectors  u32 n, n × { i32 ID, u32 IsFootstep (0 or 1), f32 Cooldown,
//                   RootPosition 3 f32, RootRotation 4 f32, Velocity 3 f32,
//                   Direction 3 f32, Pose 4 × bone record, FlatDirection 2 f32 }
//   21 bone arrays  u32 n, n × bone record, in the order Root, Hips, LeftUpLeg,
//                   LeftLeg, LeftFoot, RightUpLeg, RightLeg, RightFoot, Spine,
//                   Spine1, Spine2, LeftShoulder, LeftArm, LeftForeArm, LeftHand,
//                   Neck, Head, RightShoulder, RightArm, RightForeArm, RightHand
//   bone record     Positions 3 f32, Rotations 4 f32 (x, y, z, w)
//
// A file is refused (ContentError naming the file and the fault) when it is
// truncated or too long, when an array's length differs from Timestamp's, when
// it has fewer than two frames, when a number is not finite, or when a rotation's
// length is off unit length by more than kRotationTolerance.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Quillfen::MotionMatching {

class MixamoMotionData;

inline constexpr std::uint32_t kMotionClipVersion = 1;
inline constexpr float kRotationTolerance = 0.01f;  ///< Largest accepted | |q| − 1 |.

/// Reads and checks a clip; `name` starts every error message.
std::shared_ptr<MixamoMotionData> ReadMotionClip(std::vector<unsigned char> bytes, const std::string& name);
std::shared_ptr<MixamoMotionData> LoadMotionClip(const std::filesystem::path& file);
/// The file's bytes for `clip` (tools and tests make files with it).
std::vector<unsigned char> WriteMotionClip(const MixamoMotionData& clip);

}  // namespace Quillfen::MotionMatching
