#pragma once
// The compute pass that poses skinned vertices: reads bind-pose vertices from
// a storage buffer, blends up to four bone matrices from a uniform block and
// writes the renderer's vertex format into the vertex buffer that is drawn.
// One per GL context (the render system holds it); needs the context current.
#include "engine/animation/humanoid_bones.h"
#include "engine/math/math.h"

namespace Engine {

class SkinningPass {
public:
    SkinningPass();  ///< Builds the program; throws std::runtime_error when that fails.
    ~SkinningPass();
    SkinningPass(const SkinningPass&) = delete;
    SkinningPass& operator=(const SkinningPass&) = delete;

    /// Poses `count` vertices of the storage buffer `source` (SkinnedMesh layout)
    /// with `bones` into the vertex buffer `target` (the Vertex layout).
    /// `bonesBuffer` is the caller's uniform buffer, rewritten here.
    void Skin(const Matrix4 (&bones)[kHumanBoneCount], unsigned bonesBuffer, unsigned source, unsigned target,
              int count);

private:
    unsigned program = 0;
    int countLocation = -1;
};

}  // namespace Engine
