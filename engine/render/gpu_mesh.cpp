/*
 * Keeps a mesh's vertices and indices in GL buffers and draws instanced copies of them. The first
 * upload creates the vertex array and fixes its vertex layout; later uploads refill the same
 * buffers. Large static meshes have their triangles sorted into grid cells on the way up, so that
 * one cluster is one contiguous index range that a draw can select. Each draw then points the
 * instance attributes at the caller's buffer, because that state is the one part of the vertex
 * array that changes from draw to draw.
 */
#include "engine/render/gpu_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"
#include "engine/render/gpu_instance.h"

namespace Engine {
namespace {

// Starts at 1 and has no locking, so meshes are to be constructed on one thread.
std::uint32_t nextSerial = 1;

/// Points attributes 4 to 11 at the instances from byte `offset` of the bound
/// array buffer, advanced once per instance. Attribute pointers (not separate
/// buffer bindings, which OpenGL ES 3.0 lacks) are set again for each draw.
void PointAtInstances(std::size_t offset) {
    const GLuint first = kInstanceAttribute;
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    const auto at = [offset](std::size_t field) { return reinterpret_cast<const void*>(offset + field); };
    // With offset 256, the matrix columns start at bytes 256, 272, 288 and 304, the normal columns
    // at 320, 336 and 352, and the colour at 368.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(first + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceData, model) + column * sizeof(Vector4)));
    // Reads three floats but steps by a whole Vector4, which skips the unused w.
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(first + 4 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceData, normalMatrix) + column * sizeof(Vector4)));
    glVertexAttribPointer(first + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, color)));
}

// Enable flags and divisors are stored in the bound vertex array, so one call at creation is
// enough; the mesh's vertex array must be bound.
void DescribeInstances() {
    for (GLuint a = kInstanceAttribute; a < kInstanceAttribute + 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
}

/// Reorders the triangles of `data` cell by cell of a square grid over the
/// two widest axes of its bounds; returns the reordered indices and fills
/// `clusters` with one run per non-empty cell.
std::vector<std::uint32_t> Clustered(const MeshData& data, Vector3 min, Vector3 max, std::vector<MeshCluster>& clusters) {
    const std::size_t triangles = data.indices.size() / 3;
    // Rounding up keeps the average cell at or below kClusterTriangles: 20000 triangles give
    // sqrt(4.88) = 2.21, so side 3 and 9 cells of about 2222.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(triangles) / GpuMesh::kClusterTriangles)));
    const Vector3 extent = max - min;
    // The grid lies across the two widest axes: the narrowest is left out.
    const int narrowest = extent.x <= extent.y && extent.x <= extent.z ? 0 : (extent.y <= extent.z ? 1 : 2);
    const int a = narrowest == 0 ? 1 : 0, b = narrowest == 2 ? 1 : 2;
    std::vector<std::uint32_t> cellOf(triangles);
    // Cell c is counted in slot c + 1, so after the running sum slot c holds its start and slot c
    // + 1 its end: cells of 2, 0 and 3 triangles give 0, 2, 2, 5.
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(side * side) + 1, 0);
    const auto cell = [&](float v, int axis) {
        // A flat axis puts everything in cell 0 instead of dividing by zero; the clamp pulls t =
        // 1, which would give `side`, back into the last cell.
        const float t = extent[axis] > 0 ? (v - min[axis]) / extent[axis] : 0;
        return std::clamp(static_cast<int>(t * static_cast<float>(side)), 0, side - 1);
    };
    for (std::size_t t = 0; t < triangles; ++t) {
        Vector3 centre(0);
        for (int k = 0; k < 3; ++k) centre += data.vertices[data.indices[t * 3 + static_cast<std::size_t>(k)]].position;
        centre /= 3.0f;
        cellOf[t] = static_cast<std::uint32_t>(cell(centre[a], a) * side + cell(centre[b], b));
        ++counts[cellOf[t] + 1];
    }
    for (std::size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];  // first triangle of each cell
    std::vector<std::uint32_t> indices(data.indices.size());
    // A separate write cursor per cell leaves `counts` intact for cutting the runs below.
    // Triangles keep their relative order within a cell.
    std::vector<std::uint32_t> next(counts.begin(), counts.end() - 1);
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t at = next[cellOf[t]]++;
        for (int k = 0; k < 3; ++k) indices[at * 3 + static_cast<std::uint32_t>(k)] = data.indices[t * 3 + static_cast<std::size_t>(k)];
    }
    clusters.clear();
    for (std::size_t c = 0; c + 1 < counts.size(); ++c) {
        if (counts[c] == counts[c + 1]) continue;
        // Bounds start inside out so the first vertex sets both corners. They come from the
        // vertices, not the cell, since a triangle is placed by its centre and can reach into
        // neighbouring cells.
        MeshCluster cluster{counts[c] * 3, (counts[c + 1] - counts[c]) * 3, Vector3(INFINITY), Vector3(-INFINITY)};
        for (std::uint32_t i = cluster.firstIndex; i < cluster.firstIndex + cluster.indexCount; ++i) {
            cluster.boundsMin = glm::min(cluster.boundsMin, data.vertices[indices[i]].position);
            cluster.boundsMax = glm::max(cluster.boundsMax, data.vertices[indices[i]].position);
        }
        clusters.push_back(cluster);
    }
    return indices;
}

}  // namespace

// Makes no GL calls; the GL objects come with the first Upload.
GpuMesh::GpuMesh() : serialNumber(nextSerial++) {}

GpuMesh::~GpuMesh() {
    if (!Gpu::HasContext()) return;  // went with the context
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
}

void GpuMesh::Upload(const MeshData& data, bool dynamic) {
    if (!vao) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        // Each attribute pointer below records the buffer bound here, while the index buffer
        // binding belongs to the vertex array itself.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
        DescribeInstances();
        glBindVertexArray(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    data.Bounds(boundsMin, boundsMax);
    pieces.clear();
    std::vector<std::uint32_t> clustered;
    // A dynamic mesh's vertices move after upload, which would leave its
    // clusters' bounds behind, so it is always drawn whole.
    if (!dynamic && data.indices.size() / 3 >= 2 * static_cast<std::size_t>(kClusterTriangles))
        clustered = Clustered(data, boundsMin, boundsMax, pieces);
    // `pieces` is filled only when clustering ran, so it also tells which index order to upload.
    const std::vector<std::uint32_t>& indices = pieces.empty() ? data.indices : clustered;
    // The index buffer is reached through the vertex array's own binding, so this must come before
    // glBufferData.
    glBindVertexArray(vao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount = static_cast<int>(data.indices.size());
    vertexCount = static_cast<int>(data.vertices.size());
    closed = data.closed;
}

void GpuMesh::UpdateVertices(const Vertex* v, int count) {
    // Clamped because a write past the buffer's end is a GL error that changes nothing. The bounds
    // stay as Upload computed them.
    count = std::min(count, vertexCount);
    if (!vbo || count <= 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count) * static_cast<GLsizeiptr>(sizeof(Vertex)), v);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GpuMesh::DrawInstanced(unsigned instances, std::size_t offset, int count, std::uint32_t firstIndex,
                            std::uint32_t indices) const {
    if (!indexCount || count <= 0) return;
    // A count of zero selects the whole mesh and overrides any firstIndex passed with it.
    if (indices == 0) firstIndex = 0, indices = static_cast<std::uint32_t>(indexCount);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    PointAtInstances(offset);
    // The pointers have already recorded the instance buffer, so unbinding it does not affect the
    // draw.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The start is given in bytes: firstIndex 300 becomes 1200.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indices), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstIndex) * sizeof(std::uint32_t)),
                            count);
}

}  // namespace Engine
