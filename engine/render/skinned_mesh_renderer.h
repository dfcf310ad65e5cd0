#pragma once
// Draws a skinned mesh posed by the humanoid rig below its object. Every frame
// the render system asks it to skin: the bone matrices (bone world × inverse
// bind pose) go to a uniform block, and the skinning pass (a vertex program
// captured by transform feedback) writes the posed, world-space vertices into
// an ordinary vertex buffer, which is then drawn, shadowed and culled like any
// other mesh. All within OpenGL ES 3.0.
#include <memory>

#include "engine/animation/humanoid_bones.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/render/skinned_mesh.h"

namespace Engine {

template <class T> class TypeBuilder;
class GameObject;
class GpuMesh;
class SkinningPass;

class SkinnedMeshRenderer : public Component {
public:
    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& t);

    Ref<SkinnedMesh> Mesh;                  ///< The skinned mesh; none draws nothing.
    Color Tint{1, 1, 1, 1};                 ///< Multiplies the vertex colours (linear).
    bool BuildRig = true;                   ///< Builds the rig in the mesh's bind pose below the object when it has no Hips.
    bool CastShadows = true;                ///< Drawn into the shadow map.
    bool ReceiveShadows = true;             ///< Darkened by shadows.

    void OnSetup() override;
    void OnActivate() override;
    /// Looks the bones up again (after the rig's hierarchy changed).
    void FindBones();

    /// Each bone's skinning matrix (world from bind pose) for the current pose;
    /// a bone the rig lacks keeps its parent's. CPU only.
    void BoneMatrices(Matrix4 (&out)[kHumanBoneCount]) const;
    /// World-space box around the posed figure.
    void Bounds(Vector3& min, Vector3& max) const;

    /// Skins the mesh for the current pose and returns the mesh to draw (world
    /// space), null without a mesh. Called by the render system once per frame;
    /// needs the GL context.
    const GpuMesh* Skin(SkinningPass& pass);

private:
    void BoundsOf(const Matrix4 (&skin)[kHumanBoneCount], Vector3& min, Vector3& max) const;

    struct Gpu;
    Ref<GameObject> bones[kHumanBoneCount];
    Transform* boneTransforms[kHumanBoneCount] = {};
    std::unique_ptr<Gpu> gpu;
};

}  // namespace Engine
