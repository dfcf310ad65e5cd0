#pragma once
// A mesh in GPU memory: vertex and index buffers in the one vertex format,
// drawn once or as instances (gpu_instance.h) read from a buffer of the caller's.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/mesh_data.h"

namespace Engine {

/// A piece of a large mesh: a run of its index buffer and the bounds of the
/// triangles in it, so the parts out of view can be left undrawn.
struct MeshCluster {
    std::uint32_t firstIndex = 0;  ///< First index of the run.
    std::uint32_t indexCount = 0;  ///< Indices in the run (three per triangle).
    Vector3 boundsMin{0, 0, 0};    ///< Object-space bounds of its triangles.
    Vector3 boundsMax{0, 0, 0};
};

class GpuMesh {
public:
    /// Static meshes of at least twice this many triangles are cut into clusters of about this many.
    static constexpr int kClusterTriangles = 4096;

    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    /// Replaces the contents. `dynamic` meshes are rewritten often (UpdateVertices).
    void Upload(const MeshData& data, bool dynamic = false);
    /// Rewrites the first `count` vertices (no more than were uploaded).
    void UpdateVertices(const Vertex* vertices, int count);
    /// Draws `count` instances with whatever program is bound, reading their
    /// InstanceData from GL buffer `instances` starting at byte `offset`; of
    /// the `indexCount` indices from `firstIndex` (0, 0: all of them).
    void DrawInstanced(unsigned instances, std::size_t offset, int count, std::uint32_t firstIndex = 0,
                       std::uint32_t indexCount = 0) const;

    bool empty() const { return indexCount == 0; }
    int vertices() const { return vertexCount; }
    int triangles() const { return indexCount / 3; }
    unsigned vertexBuffer() const { return vbo; }  ///< The GL buffer of the vertices (the skinning pass writes it).
    /// Order of creation among all meshes: a sort key that stays the same from
    /// one run to the next, where addresses do not.
    std::uint32_t serial() const { return serialNumber; }
    Vector3 boundsMin{0, 0, 0};  ///< Object-space bounds of the uploaded vertices.
    Vector3 boundsMax{0, 0, 0};
    bool closed = false;         ///< The uploaded surface encloses a volume (MeshData::closed).
    /// Pieces of a large static mesh, in index order, side by side across its
    /// two widest axes; empty for a dynamic mesh or one small enough to draw whole.
    const std::vector<MeshCluster>& clusters() const { return pieces; }

private:
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    int vertexCount = 0;
    std::uint32_t serialNumber = 0;
    std::vector<MeshCluster> pieces;
};

}  // namespace Engine
