#pragma once
// Draws a mesh with a material at its object's transform: either one of the
// procedural primitives or a mesh asset (glTF model, terrain).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace Engine {

template <class T> class TypeBuilder;

enum class PrimitiveType { None, Box, Sphere, Capsule, Cylinder, Cone, Plane };

class MeshRenderer : public Component {
public:
    static void Describe(TypeBuilder<MeshRenderer>& t);

    PrimitiveType Primitive = PrimitiveType::None;  ///< A procedural shape; None draws `Mesh`.
    Ref<Engine::Mesh> Mesh;                         ///< Mesh asset, used when Primitive is None.
    Ref<Engine::Material> Material;                 ///< Surface; none draws lit white.
    bool CastShadows = true;                        ///< Drawn into the shadow map.
    bool ReceiveShadows = true;                     ///< Darkened by shadows.
};

}  // namespace Engine
