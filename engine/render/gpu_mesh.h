#pragma once
// A mesh in GPU memory: vertex and index buffers in the one vertex format,
// drawn once or as instances (gpu_instance.h) read from a buffer of the caller's.
#include <cstddef>
#include <cstdint>

#include "engine/render/mesh_data.h"

namespace Engine {

class GpuMesh {
public:
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    /// Replaces the contents. `dynamic` meshes are rewritten often (UpdateVertices).
    void Upload(const MeshData& data, bool dynamic = false);
    /// Rewrites the first `count` vertices (no more than were uploaded).
    void UpdateVertices(const Vertex* vertices, int count);
    /// Draws `count` instances with whatever program is bound, reading their
    /// InstanceData from GL buffer `instances` starting at byte `offset`.
    void DrawInstanced(unsigned instances, std::size_t offset, int count) const;

    bool empty() const { return indexCount == 0; }
    int vertices() const { return vertexCount; }
    int triangles() const { return indexCount / 3; }
    /// Order of creation among all meshes: a sort key that stays the same from
    /// one run to the next, where addresses do not.
    std::uint32_t serial() const { return serialNumber; }
    Vector3 boundsMin{0, 0, 0};  ///< Object-space bounds of the uploaded vertices.
    Vector3 boundsMax{0, 0, 0};
    bool closed = false;         ///< The uploaded surface encloses a volume (MeshData::closed).

private:
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    int vertexCount = 0;
    std::uint32_t serialNumber = 0;
};

}  // namespace Engine
