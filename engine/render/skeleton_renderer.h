#pragma once
// Draws a humanoid rig so posed characters are visible before any art exists:
// each bone as a tapered capsule from its joint to the next joint (or, for the
// head, hands and toes, a short way past it), in the character's tint. Bones
// are the descendants named after the standard bone names (humanoid_bones.h),
// looked up when the component is enabled.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/animation/humanoid_bones.h"
#include "engine/render/mesh_data.h"

namespace Engine {

template <class T> class TypeBuilder;
class GpuMesh;
class GameObject;

class SkeletonRenderer : public Component {
public:
    SkeletonRenderer();
    ~SkeletonRenderer() override;
    static void Describe(TypeBuilder<SkeletonRenderer>& t);

    Color Tint{0.85f, 0.55f, 0.35f, 1};  ///< The character's colour (linear).
    float Thickness = 1;                 ///< Scales every bone's radius.
    bool BuildRig = false;               ///< Builds the standard rig below the object when it has no Hips.
    float Height = 1.75f;                ///< Height of a rig built here.
    bool CastShadows = true;             ///< Drawn into the shadow map.

    void OnSetup() override;
    void OnActivate() override;

    /// The bone's transform, null when the rig lacks it or it was destroyed.
    Transform* Bone(HumanBone bone) const;
    /// Looks the bones up again (after the rig's hierarchy changed).
    void FindBones();

    /// Rebuilds the capsules from the current joint positions (world space) and
    /// returns the mesh to draw, null when the rig has no bones. Called by the
    /// render system once per frame; needs the GL context.
    const GpuMesh* UpdateMesh();

private:
    Ref<GameObject> bones[kHumanBoneCount];
    std::vector<Vertex> vertices;  ///< Per-frame capsule vertices, sized once.
    std::unique_ptr<GpuMesh> mesh;
};

}  // namespace Engine
