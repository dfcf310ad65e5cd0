/*
 * Turns the joints of a humanoid rig into one mesh of tapered capsules, rebuilt on the CPU from a
 * shared template. FindBones caches the rig's objects by name, and UpdateMesh reads their current
 * positions, writes the vertices in world space and uploads them. The index buffer is built once
 * for every segment in kSegments, so a frame changes only vertices, and segments without bones are
 * collapsed rather than removed. FindBones has to run again after the hierarchy changes, or the
 * cached bones go stale.
 */
#include "engine/render/skeleton_renderer.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/primitives.h"

namespace Engine {
namespace {

using B = HumanBone;
constexpr B kTip = B::Count;  // "a short way past the joint"

// One drawn capsule: from a joint to the next joint (or past the joint along
// `tip`, in the bone's own space for a figure 1 unit tall), with the radii at
// both ends for a figure 1 unit tall.
struct Segment {
    B from, to;
    // Read only when `to` is kTip; the other rows leave it zero.
    Vector3 tip;
    float r0, r1;
};

// Order does not affect the result, and a row can be added freely because kSegmentCount and the
// buffers follow the table's size.
const Segment kSegments[] = {
    {B::Hips, B::Spine, {}, 0.075f, 0.068f},
    {B::Spine, B::Chest, {}, 0.068f, 0.074f},
    {B::Chest, B::UpperChest, {}, 0.074f, 0.08f},
    {B::UpperChest, B::Neck, {}, 0.075f, 0.03f},
    {B::Neck, B::Head, {}, 0.028f, 0.03f},
    {B::Head, kTip, {0, 0.075f, 0.01f}, 0.058f, 0.05f},
    {B::UpperChest, B::LeftShoulder, {}, 0.04f, 0.035f},
    {B::LeftShoulder, B::LeftUpperArm, {}, 0.035f, 0.032f},
    {B::LeftUpperArm, B::LeftLowerArm, {}, 0.03f, 0.024f},
    {B::LeftLowerArm, B::LeftHand, {}, 0.023f, 0.018f},
    {B::LeftHand, kTip, {-0.02f, -0.06f, 0.01f}, 0.02f, 0.016f},
    {B::UpperChest, B::RightShoulder, {}, 0.04f, 0.035f},
    {B::RightShoulder, B::RightUpperArm, {}, 0.035f, 0.032f},
    {B::RightUpperArm, B::RightLowerArm, {}, 0.03f, 0.024f},
    {B::RightLowerArm, B::RightHand, {}, 0.023f, 0.018f},
    {B::RightHand, kTip, {0.02f, -0.06f, 0.01f}, 0.02f, 0.016f},
    {B::Hips, B::LeftUpperLeg, {}, 0.06f, 0.05f},
    {B::LeftUpperLeg, B::LeftLowerLeg, {}, 0.048f, 0.035f},
    {B::LeftLowerLeg, B::LeftFoot, {}, 0.034f, 0.024f},
    {B::LeftFoot, B::LeftToes, {}, 0.026f, 0.022f},
    {B::LeftToes, kTip, {0, 0, 0.03f}, 0.02f, 0.016f},
    {B::Hips, B::RightUpperLeg, {}, 0.06f, 0.05f},
    {B::RightUpperLeg, B::RightLowerLeg, {}, 0.048f, 0.035f},
    {B::RightLowerLeg, B::RightFoot, {}, 0.034f, 0.024f},
    {B::RightFoot, B::RightToes, {}, 0.026f, 0.022f},
    {B::RightToes, kTip, {0, 0, 0.03f}, 0.02f, 0.016f},
};
constexpr int kSegmentCount = static_cast<int>(sizeof(kSegments) / sizeof(kSegments[0]));

const MeshData& BoneShape() {
    // Built on first use and then shared by every SkeletonRenderer, so it must stay unmodified.
    static const MeshData data = Primitives::BoneTemplate(12);
    return data;
}

// A rotation taking +y to `axis`.
Quaternion AlongY(Vector3 axis) {
    Vector3 y(0, 1, 0);
    // `axis` must be unit length, as d is taken as the cosine of the angle. The quaternion (1 + d,
    // y x axis) is the wanted rotation once normalised: for +x it is (1, 0, 0, -1), a quarter turn
    // about -z. Towards -y both parts shrink to zero and cannot be normalised, hence the separate
    // half turn.
    float d = glm::dot(y, axis);
    if (d > 0.9999f) return IdentityRotation();
    if (d < -0.9999f) return Quaternion(0, 0, 0, 1);  // half turn about z
    return glm::normalize(Quaternion(1 + d, glm::cross(y, axis)));
}

}  // namespace

// Defined here, where GpuMesh is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
SkeletonRenderer::SkeletonRenderer() = default;
SkeletonRenderer::~SkeletonRenderer() = default;

void SkeletonRenderer::Describe(TypeBuilder<SkeletonRenderer>& t) {
    t.Base<Component>();
    t.Field("Tint", &SkeletonRenderer::Tint);
    t.Field("Thickness", &SkeletonRenderer::Thickness);
    t.Field("BuildRig", &SkeletonRenderer::BuildRig);
    t.Field("Height", &SkeletonRenderer::Height);
    t.Field("CastShadows", &SkeletonRenderer::CastShadows);
}

void SkeletonRenderer::OnSetup() {
    // An existing Hips counts as a whole rig, so setup never builds a second one below the object.
    if (BuildRig && !placement().Find(HumanBoneName(HumanBone::Hips)))
        BuildHumanoidRig(world(), placement(), Height);
    // Must come after the build, so that the new joints are found.
    FindBones();
}

void SkeletonRenderer::OnActivate() { FindBones(); }

void SkeletonRenderer::FindBones() {
    for (int i = 0; i < kHumanBoneCount; ++i) {
        Transform* t = placement().Find(HumanBoneName(static_cast<HumanBone>(i)));
        // Missing bones overwrite their slot with an empty Ref, so nothing survives from an
        // earlier rig.
        bones[i] = t ? Ref<GameObject>(&t->entity()) : Ref<GameObject>();
    }
}

Transform* SkeletonRenderer::Bone(HumanBone bone) const {
    // Count means "no bone" and must not be used as an index.
    if (bone == HumanBone::Count) return nullptr;
    GameObject* object = bones[static_cast<int>(bone)].Get();
    return object ? &object->placement() : nullptr;
}

const GpuMesh* SkeletonRenderer::UpdateMesh() {
    const MeshData& shape = BoneShape();
    const std::size_t perSegment = shape.vertices.size();
    if (!mesh) {
        // One copy of the template per segment; only the vertices change per frame.
        MeshData all;
        all.vertices.resize(perSegment * kSegmentCount);
        // Each copy's indices are shifted past the copies before it: with 100 vertices per
        // segment, index 5 of segment 2 becomes 205.
        for (int s = 0; s < kSegmentCount; ++s)
            for (std::uint32_t index : shape.indices)
                all.indices.push_back(index + static_cast<std::uint32_t>(s * perSegment));
        mesh = std::make_unique<GpuMesh>();
        mesh->Upload(all, true);
        vertices.resize(all.vertices.size());
    }
    // The rig's size, from its own scale: radii are for a figure 1 unit tall.
    const float size = Height * Thickness;
    int drawn = 0;
    for (const Segment& seg : kSegments) {
        Transform* from = Bone(seg.from);
        Transform* to = seg.to == kTip ? nullptr : Bone(seg.to);
        Vertex* out = &vertices[static_cast<std::size_t>(drawn) * perSegment];
        // Skipping leaves `drawn` unchanged, so the next capsule takes this place and the used
        // vertices stay packed at the front.
        if (!from || (seg.to != kTip && !to)) continue;
        Vector3 a = from->position();
        Vector3 b = to ? to->position() : from->ToWorld(seg.tip * Height);
        Vector3 axis = b - a;
        float length = glm::length(axis);
        // Joints at the same point have no direction, so +y stands in and the division by zero is
        // avoided.
        Quaternion frame = AlongY(length > 1e-6f ? axis / length : Vector3(0, 1, 0));
        float r0 = seg.r0 * size, r1 = seg.r1 * size;
        for (std::size_t v = 0; v < perSegment; ++v) {
            const Vertex& t = shape.vertices[v];
            // The template marks the vertices of its far end with a colour alpha above 0.5. That
            // mark is not passed on: the output colour is plain white.
            bool top = t.color.w > 0.5f;
            Vector3 dir = frame * t.position;
            out[v].position = (top ? b : a) + dir * (top ? r1 : r0);
            out[v].normal = dir;
            out[v].uv = t.uv;
            out[v].color = {1, 1, 1, 1};
        }
        ++drawn;
    }
    // Leaving here also protects the code below, which takes vertices[0] as a valid point.
    // Collapsing onto that point rather than the origin keeps the bounds tight.
    if (!drawn) return nullptr;
    // Segments of missing bones collapse to nothing at the end of the buffer.
    for (std::size_t v = static_cast<std::size_t>(drawn) * perSegment; v < vertices.size(); ++v)
        vertices[v] = Vertex{vertices[0].position, {0, 1, 0}, {0, 0}, {1, 1, 1, 1}};
    // The whole buffer is sent, since the fixed indices refer to the collapsed segments as well.
    mesh->UpdateVertices(vertices.data(), static_cast<int>(vertices.size()));
    mesh->boundsMin = mesh->boundsMax = vertices[0].position;
    for (const Vertex& v : vertices) {
        mesh->boundsMin = glm::min(mesh->boundsMin, v.position);
        mesh->boundsMax = glm::max(mesh->boundsMax, v.position);
    }
    return mesh.get();
}

}  // namespace Engine
