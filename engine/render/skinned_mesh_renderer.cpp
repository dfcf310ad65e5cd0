/*
 * Poses a skinned mesh on the GPU to follow a humanoid rig. FindBones caches the rig's transforms,
 * BoneMatrices turns them into one matrix per bone, and Skin hands those to the SkinningPass with
 * the bind-pose vertices and the buffer of the mesh to draw. Bounds come from the posed joints,
 * not the vertices, so they need no read-back from the GPU. FindBones must run again when the
 * hierarchy changes, since the cached parent links decide how matrices are combined.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/skinning_pass.h"

namespace Engine {
namespace {

// Scale applies first, then rotation, then translation.
Matrix4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
           glm::scale(Matrix4(1.0f), t.localScale);
}

}  // namespace

// The GL side of one renderer, created by the first Skin call that has vertices to pose.
struct SkinnedMeshRenderer::Gpu {
    const SkinnedMesh* uploaded = nullptr;  ///< The mesh the buffers hold.
    GpuMesh posed;
    GLuint source = 0, bones = 0;

    ~Gpu() {
        // GL calls need a context, so without one the buffer names are simply dropped. The full
        // qualification is needed because this struct hides the outer Gpu.
        if (!Engine::Gpu::HasContext()) return;
        if (source) glDeleteBuffers(1, &source);
        if (bones) glDeleteBuffers(1, &bones);
    }

    void Upload(const SkinnedMesh& mesh) {
        std::vector<SkinningSourceVertex> staged(mesh.vertices.size());
        MeshData data;
        data.vertices.resize(mesh.vertices.size());
        for (std::size_t i = 0; i < staged.size(); ++i) {
            const SkinnedVertex& v = mesh.vertices[i];
            // The w of 1 for positions and 0 for normals lets a bone's translation move the first
            // but not the second.
            staged[i] = {Vector4(v.position, 1), Vector4(v.normal, 0), v.color,
                         Vector4(v.weights[0], v.weights[1], v.weights[2], v.weights[3]),
                         {v.bones[0], v.bones[1], v.bones[2], v.bones[3]}};
            // Vertices keep their order and count, so the mesh's own indices fit the posed copy
            // too.
            data.vertices[i] = {v.position, v.normal, {0, 0}, v.color};
        }
        data.indices = mesh.indices;
        posed.Upload(data, true);
        if (!source) glGenBuffers(1, &source);
        glBindBuffer(GL_ARRAY_BUFFER, source);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staged.size() * sizeof(SkinningSourceVertex)),
                     staged.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // The size depends only on the number of bones, so this buffer is made once and survives a
        // change of mesh, while `source` gets new storage on every upload.
        if (!bones) {
            glGenBuffers(1, &bones);
            glBindBuffer(GL_UNIFORM_BUFFER, bones);
            glBufferData(GL_UNIFORM_BUFFER, sizeof(Matrix4) * kHumanBoneCount, nullptr, GL_DYNAMIC_DRAW);
            glBindBuffer(GL_UNIFORM_BUFFER, 0);
        }
        uploaded = &mesh;
    }
};

// Both are defined here because Gpu is complete only in this file.
SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.Base<Component>();
    t.Field("Mesh", &SkinnedMeshRenderer::Mesh);
    t.Field("Tint", &SkinnedMeshRenderer::Tint);
    t.Field("BuildRig", &SkinnedMeshRenderer::BuildRig);
    t.Field("CastShadows", &SkinnedMeshRenderer::CastShadows);
    t.Field("ReceiveShadows", &SkinnedMeshRenderer::ReceiveShadows);
}

void SkinnedMeshRenderer::OnSetup() {
    const SkinnedMesh* mesh = Mesh.Get();
    // The rig is built from the mesh's own bind pose, so its joints match the vertices; without a
    // mesh there is nothing to build from.
    if (BuildRig && mesh && !placement().Find(HumanBoneName(HumanBone::Hips)))
        BuildHumanoidRig(world(), placement(), mesh->bindPose);
    FindBones();
}

void SkinnedMeshRenderer::OnActivate() { FindBones(); }

void SkinnedMeshRenderer::FindBones() {
    for (int i = 0; i < kHumanBoneCount; ++i) {
        Transform* t = placement().Find(HumanBoneName(static_cast<HumanBone>(i)));
        bones[i] = t ? Ref<GameObject>(&t->entity()) : Ref<GameObject>();
        // The raw pointer is kept for speed of access and may be used only while the Ref beside it
        // still resolves.
        boneTransforms[i] = t;
    }
}

// Each result takes a bind-pose vertex straight to world space. A missing bone never fails: it
// rides rigidly on its parent at the rest offset.
void SkinnedMeshRenderer::BoneMatrices(Matrix4 (&out)[kHumanBoneCount]) const {
    const SkinnedMesh* mesh = Mesh.Get();
    const Matrix4 root = placement().localToWorldMatrix();
    Matrix4 world[kHumanBoneCount];
    // Parents come before their children in the rig's order.
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        const HumanBone parent = HumanBoneParent(bone);
        const int p = static_cast<int>(parent);
        const Vector3 rest = mesh ? mesh->bindPose[i] : Vector3(0);
        const Vector3 parentRest = mesh && parent != HumanBone::Count ? mesh->bindPose[p] : Vector3(0);
        const Matrix4& parentWorld = parent == HumanBone::Count ? root : world[p];
        // The Ref is checked first, because the raw pointer would dangle once the object is
        // destroyed.
        Transform* t = bones[i].Get() ? boneTransforms[i] : nullptr;
        if (!t) {
            // With rest heights of 1.2 for the bone and 1.0 for its parent, the missing joint sits
            // 0.2 above the parent, in the parent's space.
            world[i] = parentWorld * glm::translate(Matrix4(1.0f), rest - parentRest);
        } else if (parent != HumanBone::Count && t->parent() == boneTransforms[p] && bones[p].Get()) {
            // A direct child can reuse the parent's matrix from this loop instead of walking up
            // the hierarchy. The check on bones[p] ensures that matrix came from a live transform
            // and not from the rest offset.
            world[i] = world[p] * LocalMatrix(*t);
        } else {
            // Another object may stand between bone and parent, so the full world matrix is taken.
            world[i] = t->localToWorldMatrix();
        }
        // Bind rotations are identity, so undoing the bind pose is just a shift by -rest.
        out[i] = world[i] * glm::translate(Matrix4(1.0f), -rest);
    }
}

void SkinnedMeshRenderer::Bounds(Vector3& min, Vector3& max) const {
    Matrix4 skin[kHumanBoneCount];
    BoneMatrices(skin);
    BoundsOf(skin, min, max);
}

// Takes finished matrices so that Skin can reuse the ones it has just computed.
void SkinnedMeshRenderer::BoundsOf(const Matrix4 (&skin)[kHumanBoneCount], Vector3& min, Vector3& max) const {
    const SkinnedMesh* mesh = Mesh.Get();
    min = max = Vector3(skin[0] * Vector4(mesh ? mesh->bindPose[0] : Vector3(0), 1));
    for (int i = 0; i < kHumanBoneCount; ++i) {
        // The matrix subtracts the rest joint first, so this gives exactly the joint's posed world
        // position.
        Vector3 joint(skin[i] * Vector4(mesh ? mesh->bindPose[i] : Vector3(0), 1));
        min = glm::min(min, joint);
        max = glm::max(max, joint);
    }
    // Flesh, clothes and hair reach past the joints.
    const Vector3 scale = placement().globalScale();
    // The largest absolute scale covers uneven and mirrored objects: a scale of 2 pads by 0.6 on
    // every side.
    const float pad = 0.3f * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    min -= Vector3(pad);
    max += Vector3(pad);
}

const GpuMesh* SkinnedMeshRenderer::Skin(SkinningPass& pass) {
    const SkinnedMesh* mesh = Mesh.Get();
    if (!mesh || mesh->vertices.empty()) return nullptr;
    if (!gpu) gpu = std::make_unique<Gpu>();
    // Compares addresses only, so editing the same mesh in place does not upload it again.
    if (gpu->uploaded != mesh) gpu->Upload(*mesh);
    Matrix4 skin[kHumanBoneCount];
    BoneMatrices(skin);
    pass.Skin(skin, gpu->bones, gpu->source, gpu->posed.vertexBuffer(), static_cast<int>(mesh->vertices.size()));
    BoundsOf(skin, gpu->posed.boundsMin, gpu->posed.boundsMax);
    // Still owned by this component, and reposed by the next call.
    return &gpu->posed;
}

}  // namespace Engine
