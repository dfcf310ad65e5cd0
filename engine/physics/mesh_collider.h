#pragma once
// Triangles as a collider: the terrain and other static geometry. Taken from
// a render mesh asset (a TerrainMesh, a model), so what is drawn is what is
// collided; or authored as vertex and index lists or as a height field in the
// renderer's layout (Primitives::HeightField). Static by default.
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/triangle_mesh.h"

namespace Engine {
class Mesh;
}

namespace Engine::Physics {

class MeshCollider final : public Collider {
public:
    static void Describe(TypeBuilder<MeshCollider>& t);
    MeshCollider() { isStatic = true; }

    Ref<Mesh> sharedMesh;           ///< The render mesh whose triangles collide; used first when set.
    std::vector<Vector3> vertices;  ///< Object-space positions (when no mesh or height field is given).
    std::vector<int> triangles;     ///< Three indices per triangle into `vertices`.
    HeightFieldDesc heightField;    ///< Used instead of the lists when it has samples.

    /// Replaces the triangles (shared, never copied per step); the fields are then ignored.
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
    /// The triangles in object space. Built from the fields when first needed and
    /// again when their sizes change; after editing values in place, call RebuildMesh.
    const std::shared_ptr<const TriangleMesh>& mesh() const;
    void RebuildMesh() { built.reset(); }

    ShapeDesc Shape(Vector3 globalScale) const override;

private:
    struct Signature {
        const Mesh* mesh = nullptr;
        std::size_t vertices = 0, triangles = 0, heights = 0;
        int resolution = 0;
        Vector3 size{0, 0, 0};
        friend bool operator==(const Signature&, const Signature&) = default;
    };
    Signature FieldSignature() const;
    mutable std::shared_ptr<const TriangleMesh> built;
    mutable Signature builtFrom;
    bool explicitMesh = false;
};

}  // namespace Engine::Physics
