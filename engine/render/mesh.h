#pragma once
// A mesh asset: triangles on the CPU (MeshData), uploaded to the GPU when first
// drawn and again after SetData. Made by the glTF loader, by TerrainMesh, or
// in code.
#include <memory>

#include "engine/asset/asset.h"
#include "engine/render/mesh_data.h"

namespace Engine {

class GpuMesh;
template <class T> class TypeBuilder;

class Mesh : public Asset {
public:
    Mesh();
    ~Mesh() override;
    static void Describe(TypeBuilder<Mesh>& t);

    const MeshData& data() const { return meshData; }
    void SetData(MeshData data);

    /// The GPU copy, current with the data (needs the GL context).
    const GpuMesh& gpu() const;

private:
    MeshData meshData;
    mutable std::unique_ptr<GpuMesh> uploaded;
    mutable bool dirty = true;
};

}  // namespace Engine
