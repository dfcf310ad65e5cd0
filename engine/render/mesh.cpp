/*
 * SetData only marks the GPU copy stale; the next gpu() call pays for the upload.
 */
#include "engine/render/mesh.h"

#include "engine/reflect/describe.h"
#include "engine/render/gpu_mesh.h"

namespace Engine {

Mesh::Mesh() = default;
// Defined here because unique_ptr needs the complete GpuMesh type to delete it.
Mesh::~Mesh() = default;

void Mesh::Describe(TypeBuilder<Mesh>& t) { t.Base<Asset>(); }

void Mesh::SetData(MeshData data) {
    meshData = std::move(data);
    dirty = true;
}

const GpuMesh& Mesh::gpu() const {
    if (!uploaded) uploaded = std::make_unique<GpuMesh>();
    if (dirty) {
        uploaded->Upload(meshData);
        dirty = false;
    }
    return *uploaded;
}

}  // namespace Engine
