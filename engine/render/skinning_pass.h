#pragma once
// The pass that poses skinned vertices: a vertex program reads bind-pose
// vertices as its inputs, blends up to four bone matrices from a uniform block
// and writes the renderer's vertex format into the vertex buffer that is drawn,
// captured by transform feedback (nothing is rasterised). Within OpenGL ES 3.0,
// so the same pass runs on desktop GL and WebGL 2. One per GL context (the
// render system holds it); needs the context current.
#include <cstdint>

#include "engine/animation/humanoid_bones.h"
#include "engine/math/math.h"

namespace Engine {

/// A bind-pose vertex as the skinning program reads it (80 bytes).
struct SkinningSourceVertex {
    Vector4 position;          ///< Model space, w = 1.
    Vector4 normal;            ///< Model space, unit length, w = 0.
    Vector4 color;             ///< Linear RGBA.
    Vector4 weights;           ///< Of the four bones, summing to 1.
    std::uint32_t bones[4];    ///< Indices into the humanoid bones (below kHumanBoneCount).
};
static_assert(sizeof(SkinningSourceVertex) == 80);

class SkinningPass {
public:
    SkinningPass();  ///< Builds the program; throws std::runtime_error when that fails.
    ~SkinningPass();
    SkinningPass(const SkinningPass&) = delete;
    SkinningPass& operator=(const SkinningPass&) = delete;

    /// Poses `count` vertices of the array buffer `source` (SkinningSourceVertex)
    /// with `bones` into the vertex buffer `target` (the Vertex layout).
    /// `bonesBuffer` is the caller's uniform buffer, rewritten here.
    void Skin(const Matrix4 (&bones)[kHumanBoneCount], unsigned bonesBuffer, unsigned source, unsigned target,
              int count);

private:
    unsigned program = 0;
    unsigned vertexArray = 0;  ///< The source's attribute layout, pointed at each mesh's buffer in turn.
};

}  // namespace Engine
