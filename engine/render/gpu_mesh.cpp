#include "engine/render/gpu_mesh.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"
#include "engine/render/gpu_instance.h"

namespace Engine {
namespace {

std::uint32_t nextSerial = 1;

/// Points attributes 4 to 11 at the instance binding, advanced once per instance.
void DescribeInstances() {
    const GLuint first = kInstanceAttribute;
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(first + column);
        glVertexAttribFormat(first + column, 4, GL_FLOAT, GL_FALSE,
                             static_cast<GLuint>(offsetof(InstanceData, model) + column * sizeof(Vector4)));
        glVertexAttribBinding(first + column, kInstanceBinding);
    }
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(first + 4 + column);
        glVertexAttribFormat(first + 4 + column, 3, GL_FLOAT, GL_FALSE,
                             static_cast<GLuint>(offsetof(InstanceData, normalMatrix) + column * sizeof(Vector4)));
        glVertexAttribBinding(first + 4 + column, kInstanceBinding);
    }
    glEnableVertexAttribArray(first + 7);
    glVertexAttribFormat(first + 7, 4, GL_FLOAT, GL_FALSE, static_cast<GLuint>(offsetof(InstanceData, color)));
    glVertexAttribBinding(first + 7, kInstanceBinding);
    glVertexBindingDivisor(kInstanceBinding, 1);
}

}  // namespace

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
    glBindVertexArray(vao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount = static_cast<int>(data.indices.size());
    vertexCount = static_cast<int>(data.vertices.size());
    closed = data.closed;
    data.Bounds(boundsMin, boundsMax);
}

void GpuMesh::UpdateVertices(const Vertex* v, int count) {
    count = std::min(count, vertexCount);
    if (!vbo || count <= 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count) * static_cast<GLsizeiptr>(sizeof(Vertex)), v);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GpuMesh::DrawInstanced(unsigned instances, std::size_t offset, int count) const {
    if (!indexCount || count <= 0) return;
    glBindVertexArray(vao);
    glBindVertexBuffer(kInstanceBinding, instances, static_cast<GLintptr>(offset), sizeof(InstanceData));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace Engine
