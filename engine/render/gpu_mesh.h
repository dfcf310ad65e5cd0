#pragma once
// A mesh in GPU memory: vertex and index buffers in the one vertex format.
#include <cstdint>

#include "engine/render/mesh_data.h"

namespace Engine {

class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    /// Replaces the contents. `dynamic` meshes are rewritten often (UpdateVertices).
    void Upload(const MeshData& data, bool dynamic = false);
    /// Rewrites the first `count` vertices (no more than were uploaded).
    void UpdateVertices(const Vertex* vertices, int count);
    /// Draws the triangles with whatever program is bound.
    void Draw() const;

    bool empty() const { return indexCount == 0; }
    int vertices() const { return vertexCount; }
    int triangles() const { return indexCount / 3; }
    unsigned vertexBuffer() const { return vbo; }  ///< The GL buffer of the vertices (compute passes write it).
    Vector3 boundsMin{0, 0, 0};  ///< Object-space bounds of the uploaded vertices.
    Vector3 boundsMax{0, 0, 0};

private:
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    int vertexCount = 0;
};

}  // namespace Engine
