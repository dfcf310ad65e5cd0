// PhysicsWorld::Render: the colliders as debug lines, where their bodies are.
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/debug_draw.h"

namespace Engine::Physics {
namespace {

constexpr Color kSolid{0.55f, 0.85f, 0.55f, 1};
constexpr Color kTrigger{0.35f, 0.6f, 1.0f, 1};
constexpr int kCircleSegments = 24;

/// A circle of `radius` around `center` in the plane of the unit axes `u` and `v`.
void Circle(Vector3 center, Vector3 u, Vector3 v, float radius, Color color) {
    // The ring starts at angle 0, which is u, so the loop needs only the far end of each segment.
    // Step 24 reaches a full turn and closes it.
    Vector3 prev = center + u * radius;
    for (int i = 1; i <= kCircleSegments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kCircleSegments;
        const Vector3 p = center + (u * std::cos(a) + v * std::sin(a)) * radius;
        Debug::DrawLine(prev, p, color);
        prev = p;
    }
}

void Box(const ShapeDesc& s, Vector3 at, Quaternion q, Color color) {
    Vector3 corner[8];
    // The three bits of i choose the sign on x, y and z: corner 5 is binary 101, so +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        corner[i] = at + q * Vector3((i & 1) ? s.halfExtents.x : -s.halfExtents.x,
                                     (i & 2) ? s.halfExtents.y : -s.halfExtents.y,
                                     (i & 4) ? s.halfExtents.z : -s.halfExtents.z);
    // Corners that differ in one bit share an edge. Drawing from the corner with the bit clear
    // gives each of the 12 edges once.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) Debug::DrawLine(corner[i], corner[i | bit], color);
}

void Capsule(const ShapeDesc& s, Vector3 at, Quaternion q, Color color) {
    Vector3 axes[3] = {q * Vector3(1, 0, 0), q * Vector3(0, 1, 0), q * Vector3(0, 0, 1)};
    // Stepping cyclically from the capsule's axis yields the two cross axes: for axis 2 they are 0
    // and 1.
    const Vector3 along = axes[s.axis], u = axes[(s.axis + 1) % 3], v = axes[(s.axis + 2) % 3];
    // Distance from the middle to each cap's centre: height 2 and radius 0.5 give 0.5. It is 0
    // when the capsule is just a sphere.
    const float half = std::max(0.0f, s.height * 0.5f - s.radius);
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 end = at + along * (half * side);
        Circle(end, u, v, s.radius, color);
        // The two circles through the axis are drawn whole, so half of each runs inside the body
        // and the outer half outlines the cap.
        Circle(end, u, along, s.radius, color);
        Circle(end, v, along, s.radius, color);
    }
    for (Vector3 d : {u, -u, v, -v}) Debug::DrawLine(at - along * half + d * s.radius, at + along * half + d * s.radius, color);
}

void DrawMesh(const ShapeDesc& s, Vector3 at, Quaternion q, Color color) {
    if (!s.mesh) return;
    const auto& m = *s.mesh;
    // Scales before rotating, because meshScale applies along the mesh's own axes.
    auto world = [&](int i) { return at + q * (m.vertices[static_cast<std::size_t>(i)] * s.meshScale); };
    // The bound drops an incomplete last triangle. Edges shared by two triangles are drawn twice.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3 a = world(m.indices[t]), b = world(m.indices[t + 1]), c = world(m.indices[t + 2]);
        Debug::DrawLine(a, b, color);
        Debug::DrawLine(b, c, color);
        Debug::DrawLine(c, a, color);
    }
}

}  // namespace

void PhysicsWorld::Render(World&) {
    if (!debugDraw) return;
    for (const Collider* c : attached) {
        // Reads the values last given to the body, not the object's current transform or fields,
        // so the lines match what queries hit.
        const ShapeDesc& s = c->syncedShape;
        const Vector3 at = c->syncedPosition;
        const Quaternion q = c->syncedRotation;
        const Color color = c->syncedTrigger ? kTrigger : kSolid;
        switch (s.kind) {
            case ShapeKind::Box: Box(s, at, q, color); break;
            case ShapeKind::Sphere:
                // Three great circles, one in each plane of the body's axes, so that its rotation
                // shows too.
                Circle(at, q * Vector3(1, 0, 0), q * Vector3(0, 1, 0), s.radius, color);
                Circle(at, q * Vector3(1, 0, 0), q * Vector3(0, 0, 1), s.radius, color);
                Circle(at, q * Vector3(0, 1, 0), q * Vector3(0, 0, 1), s.radius, color);
                break;
            case ShapeKind::Capsule: Capsule(s, at, q, color); break;
            case ShapeKind::Mesh: DrawMesh(s, at, q, color); break;
        }
    }
}

}  // namespace Engine::Physics
