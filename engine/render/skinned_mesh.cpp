/*
 * Parses the bytes of a skinned mesh file into vertices, indices and rest joints, checking each
 * part as it is read. Bones come first because the vertices refer to them by file position, which
 * is translated to HumanBone values through a table; the triangles come last because they are
 * checked against the vertex count. Loading from a path only fetches the bytes and passes the path
 * on as the name for error messages. A mesh is returned only after the last check has passed.
 */
#include "engine/render/skinned_mesh.h"

#include <cmath>
#include <cstring>
#include <string>

#include "engine/content/binary_reader.h"
#include "engine/reflect/describe.h"

namespace Engine {
namespace {

// Eight characters without a terminating zero, hence the memcmp over sizeof instead of a string
// comparison.
constexpr char kMagic[8] = {'Q', 'F', 'S', 'K', 'I', 'N', '0', '1'};
constexpr std::uint32_t kVersion = 1;
// Bytes of one vertex in the file: 40 for position, normal and colour, 4 for the bone indices and
// 16 for the weights, 60 in total. It is not sizeof(SkinnedVertex), which holds each bone index in
// 32 bits.
constexpr std::size_t kVertexBytes = (3 + 3 + 4) * 4 + 4 + 4 * 4;
// Leaves room for rounding in the stored weights: a sum of 0.995 passes, 1.02 is refused.
constexpr float kWeightTolerance = 0.01f;

}  // namespace

// Skinned meshes come only from checked files, so no field is authored in JSON.
void SkinnedMesh::Describe(TypeBuilder<SkinnedMesh>& t) { t.Base<Asset>(); }

// Each Fail has to leave the function by throwing, since the code after a check relies on it, for
// example when `bone` is used as an index.
std::shared_ptr<SkinnedMesh> SkinnedMesh::Read(std::vector<unsigned char> data, const std::string& name) {
    BinaryReader in(std::move(data), name);
    if (std::memcmp(in.Take(sizeof(kMagic), "the file's signature"), kMagic, sizeof(kMagic)) != 0)
        in.Fail("not a skinned mesh file");
    auto version = in.Read<std::uint32_t>("the version");
    if (version != kVersion) in.Fail("version " + std::to_string(version) + " is not one this program reads (1)");

    auto mesh = std::make_shared<SkinnedMesh>();
    // The smallest bone record is 13 bytes: the name's length byte and three floats.
    const std::uint32_t bones = in.ReadCount(1 + 12, "the bones");
    // Maps a bone's position in the file to its HumanBone, so files may list the bones in a
    // different order from the enum.
    std::vector<HumanBone> fileBones(bones);
    bool seen[kHumanBoneCount] = {};
    for (std::uint32_t b = 0; b < bones; ++b) {
        auto size = in.Read<std::uint8_t>("a bone name");
        std::string boneName(reinterpret_cast<const char*>(in.Take(size, "a bone name")), size);
        HumanBone bone;
        if (!FindHumanBone(boneName, bone)) in.Fail("bone '" + boneName + "' is not a standard humanoid bone");
        if (seen[static_cast<int>(bone)]) in.Fail("bone '" + boneName + "' is listed twice");
        seen[static_cast<int>(bone)] = true;
        fileBones[b] = bone;
        in.ReadFinite(&mesh->bindPose[static_cast<int>(bone)].x, 3, "the rest joint of '" + boneName + "'");
    }
    // Names are known, distinct and now complete, so from here on `bones` equals kHumanBoneCount
    // and the whole bind pose is filled.
    for (int b = 0; b < kHumanBoneCount; ++b)
        if (!seen[b]) in.Fail(std::string("the rig lacks bone '") + HumanBoneName(static_cast<HumanBone>(b)) + "'");

    const std::uint32_t count = in.ReadCount(kVertexBytes, "the vertices");
    mesh->vertices.resize(count);
    for (std::uint32_t v = 0; v < count; ++v) {
        SkinnedVertex& out = mesh->vertices[v];
        const std::string where = "vertex " + std::to_string(v);
        in.ReadFinite(&out.position.x, 3, where);
        in.ReadFinite(&out.normal.x, 3, where);
        in.ReadFinite(&out.color.x, 4, where);
        const unsigned char* index = in.Take(4, where);
        in.ReadFinite(out.weights, 4, where);
        float sum = 0;
        for (int k = 0; k < 4; ++k) {
            // Must come before the fileBones lookup below, which is not bounds-checked.
            if (index[k] >= bones) in.Fail(where + ": bone index " + std::to_string(index[k]) + " is past the bones");
            // The sum alone would not catch this: 1.5 and -0.5 also add up to 1.
            if (out.weights[k] < 0) in.Fail(where + ": a weight is negative");
            out.bones[k] = static_cast<std::uint32_t>(fileBones[index[k]]);
            sum += out.weights[k];
        }
        if (std::abs(sum - 1) > kWeightTolerance) in.Fail(where + ": weights add up to " + std::to_string(sum) + ", not 1");
        // Rescales to unit length; a normal too short to have a direction becomes +y instead of
        // dividing by almost zero.
        float n = std::sqrt(out.normal.x * out.normal.x + out.normal.y * out.normal.y + out.normal.z * out.normal.z);
        out.normal = n > 1e-6f ? out.normal / n : Vector3(0, 1, 0);
    }
    const std::uint32_t indexCount = in.ReadCount(4, "the triangles");
    if (indexCount % 3) in.Fail("the triangle list's length " + std::to_string(indexCount) + " is not a multiple of 3");
    // Zero passes the multiple-of-3 test, so it needs its own check.
    if (indexCount == 0) in.Fail("has no triangles");
    mesh->indices.resize(indexCount);
    for (std::uint32_t i = 0; i < indexCount; ++i) {
        mesh->indices[i] = in.Read<std::uint32_t>("the triangles");
        // With no vertices even index 0 is refused, so a returned mesh has at least one vertex.
        if (mesh->indices[i] >= count)
            in.Fail("triangle index " + std::to_string(mesh->indices[i]) + " is past the " + std::to_string(count) +
                    " vertices");
    }
    in.ExpectEnd();
    return mesh;
}

std::shared_ptr<SkinnedMesh> SkinnedMesh::Load(const std::filesystem::path& file) {
    // generic_string writes the path with forward slashes, so messages look the same on each
    // platform.
    return Read(ReadFileBytes(file, file.generic_string()), file.generic_string());
}

}  // namespace Engine
