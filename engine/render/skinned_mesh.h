#pragma once
// A mesh bound to the standard humanoid rig: each vertex follows up to four
// bones with weights that sum to 1, from the bind pose in which every bone
// has an identity rotation and stands at its rest joint. Read from
// ".skinmesh" files (tools/charactermodel writes them):
//
//   "QFSKIN01"  u32 version (1)
//   u32 bones, per bone: u8 name length, standard bone name, rest joint 3 f32
//   u32 vertices, per vertex: position 3 f32, normal 3 f32, colour 4 f32,
//       bone indices 4 u8 (into the file's bones), weights 4 f32
//   u32 indices, u32 each, three per triangle, clockwise seen from outside
//
// A file that is truncated, names an unknown or repeated bone, lacks one,
// holds a number that is not finite, a bone index past its bones, weights that
// do not add up to about 1, or a triangle index past its vertices is refused
// with a ContentError naming the file and the fault.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/humanoid_bones.h"
#include "engine/asset/asset.h"
#include "engine/math/math.h"

namespace Engine {

template <class T> class TypeBuilder;

struct SkinnedVertex {
    Vector3 position{0, 0, 0};             ///< Bind pose, model space, metres.
    Vector3 normal{0, 1, 0};               ///< Bind pose, unit length.
    Vector4 color{1, 1, 1, 1};             ///< Linear RGBA.
    std::uint32_t bones[4] = {0, 0, 0, 0};  ///< HumanBone of each influence.
    float weights[4] = {1, 0, 0, 0};       ///< Influence of each bone, 0..1, summing to 1.
};

class SkinnedMesh : public Asset {
public:
    static void Describe(TypeBuilder<SkinnedMesh>& t);

    std::vector<SkinnedVertex> vertices;  ///< Shared by the triangles.
    std::vector<std::uint32_t> indices;   ///< Three per triangle, below vertices.size().
    Vector3 bindPose[kHumanBoneCount];    ///< Each bone's joint in the bind pose, model space.

    /// Reads and checks a file's bytes; `name` starts every error message.
    static std::shared_ptr<SkinnedMesh> Read(std::vector<unsigned char> bytes, const std::string& name);
    static std::shared_ptr<SkinnedMesh> Load(const std::filesystem::path& file);
};

}  // namespace Engine
