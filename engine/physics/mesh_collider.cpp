/*
 * Supplies the triangles of a mesh collider and rebuilds them when its source changes. A mesh
 * given to SetMesh comes first, then sharedMesh, then the height field, then the plain vertex and
 * triangle lists. Shape calls mesh(), which compares the fields' current signature with the one of
 * the last build and returns the cached result if they agree.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "engine/render/mesh.h"

namespace Engine::Physics {

void HeightFieldDesc::Describe(TypeBuilder<HeightFieldDesc>& t) {
    t.Field("Heights", &HeightFieldDesc::heights);
    t.Field("Resolution", &HeightFieldDesc::resolution);
    t.Field("Size", &HeightFieldDesc::size);
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>();
    t.Field("SharedMesh", &MeshCollider::sharedMesh);
    t.Field("Vertices", &MeshCollider::vertices);
    t.Field("Triangles", &MeshCollider::triangles);
    t.Field("HeightField", &MeshCollider::heightField);
}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    // Passing null drops both the cached mesh and the override, so the next mesh() builds from the
    // fields again.
    built = std::move(mesh);
    explicitMesh = built != nullptr;
}

MeshCollider::Signature MeshCollider::FieldSignature() const {
    const Mesh* m = sharedMesh.Get();
    // Holds the mesh's address and the element counts, not the coordinates. Moving a vertex
    // without changing a count leaves the signature equal and keeps the built mesh.
    return {m, m ? m->data().vertices.size() : vertices.size(), m ? m->data().indices.size() : triangles.size(),
            heightField.heights.size(), heightField.resolution, heightField.size};
}

const std::shared_ptr<const TriangleMesh>& MeshCollider::mesh() const {
    const Signature now = FieldSignature();
    if (built && (explicitMesh || now == builtFrom)) return built;
    // Recorded before building, so bad input is logged once per change of signature and not at
    // each call.
    builtFrom = now;
    // A new object each time: bodies holding the old mesh keep it intact, and ShapeDesc, which
    // compares mesh pointers, sees a different shape.
    auto m = std::make_shared<TriangleMesh>();
    if (const Mesh* shared = sharedMesh.Get()) {
        const MeshData& d = shared->data();
        m->vertices.reserve(d.vertices.size());
        for (const Vertex& v : d.vertices) m->vertices.push_back(v.position);
        for (std::size_t i = 0; i + 2 < d.indices.size(); i += 3) {
            const std::uint32_t a = d.indices[i], b = d.indices[i + 1], c = d.indices[i + 2];
            // Triangles with an index past the vertices are left out, as Bullet would read outside
            // the array.
            if (a < d.vertices.size() && b < d.vertices.size() && c < d.vertices.size())
                m->indices.insert(m->indices.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
        }
    } else if (!heightField.heights.empty()) {
        if (!HeightFieldTriangles(heightField, *m))
            Log::Error("MeshCollider: heightField has " + std::to_string(heightField.heights.size()) +
                           " samples, resolution " + std::to_string(heightField.resolution) + " needs (resolution + 1)^2",
                       this);
    } else {
        m->vertices = vertices;
        // Cuts the list to full triangles: 8 indices give 6, and the last 2 are reported below.
        const std::size_t whole = triangles.size() - triangles.size() % 3;
        for (std::size_t i = 0; i < whole; i += 3) {
            const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            const int n = static_cast<int>(vertices.size());
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
                Log::Error("MeshCollider: triangles[" + std::to_string(i) + "] indexes past the " +
                               std::to_string(n) + " vertices; triangle skipped",
                           this);
                continue;
            }
            m->indices.insert(m->indices.end(), {a, b, c});
        }
        if (whole != triangles.size())
            Log::Error("MeshCollider: triangles holds " + std::to_string(triangles.size()) +
                           " indices, not a multiple of 3; the rest is ignored",
                       this);
    }
    built = std::move(m);
    return built;
}

ShapeDesc MeshCollider::Shape(Vector3 globalScale) const {
    ShapeDesc d;
    d.kind = ShapeKind::Mesh;
    d.mesh = mesh();
    // The scale travels beside the triangles, so a change of scale needs no rebuilt mesh here.
    d.meshScale = globalScale;
    return d;
}

}  // namespace Engine::Physics
