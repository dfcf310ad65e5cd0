#pragma once
// What the renderer streams per drawn copy of a mesh: one instanced call draws
// a run of items that share a mesh and surface state, each with its own
// placement and colour. The vertex programs read it from attributes 4 to 11.
#include "engine/math/math.h"

namespace Engine {

/// One copy of a mesh in an instanced draw (128 bytes, std140-like padding).
struct InstanceData {
    Matrix4 model{1.0f};                  ///< Object to world.
    Vector4 normalMatrix[3]{};            ///< Columns of the inverse transpose of the model's 3x3 (w unused).
    Vector4 color{1, 1, 1, 1};            ///< Linear RGBA multiplier.
};

/// First vertex attribute of the instance layout.
inline constexpr unsigned kInstanceAttribute = 4;

}  // namespace Engine
