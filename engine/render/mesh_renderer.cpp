/*
 * Lists the component's fields for reflection by name; Primitive and Mesh are both described,
 * though Mesh is drawn only when Primitive is None.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/reflect/describe.h"

namespace Engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Base<Component>();
    t.Field("Primitive", &MeshRenderer::Primitive);
    t.Field("Mesh", &MeshRenderer::Mesh);
    t.Field("Material", &MeshRenderer::Material);
    t.Field("CastShadows", &MeshRenderer::CastShadows);
    t.Field("ReceiveShadows", &MeshRenderer::ReceiveShadows);
}

}  // namespace Engine
