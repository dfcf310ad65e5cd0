/*
 * Gathers collider shapes from the surfaces of a loaded world, bakes them and stores the mesh next
 * to the scene. CollectNavGeometry appends to the input it is given, so indices are shifted past
 * what is already there. BakeSceneFile builds a temporary world, runs the collection on it and
 * turns a failed bake into an exception.
 */
#include "engine/navbake/scene_bake.h"

#include <stdexcept>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"

namespace Engine {
namespace {

using Physics::TriangleMesh;

/// The collider's triangles in its object's space.
void ColliderTriangles(const Collider& c, TriangleMesh& out) {
    // Spheres and capsules are baked as boxes around them, which keeps the triangle count low. A
    // collider of another type adds nothing.
    if (auto* box = dynamic_cast<const Physics::BoxCollider*>(&c)) {
        Physics::AppendBox(c.center, box->size, out);
    } else if (auto* sphere = dynamic_cast<const Physics::SphereCollider*>(&c)) {
        Physics::AppendBox(c.center, Vector3(2 * sphere->radius), out);
    } else if (auto* capsule = dynamic_cast<const Physics::CapsuleCollider*>(&c)) {
        Vector3 size(2 * capsule->radius);
        // Height is raised to at least the diameter, and the clamp keeps the axis index valid.
        // Radius 0.5, height 2 and direction 1 give a box of 1 by 2 by 1.
        size[std::clamp(capsule->direction, 0, 2)] = std::max(capsule->height, 2 * capsule->radius);
        Physics::AppendBox(c.center, size, out);
    } else if (auto* mesh = dynamic_cast<const Physics::MeshCollider*>(&c)) {
        const auto& m = *mesh->mesh();
        // Taken before the insert: after a box of 8 vertices, the mesh's index 2 becomes 10.
        const int base = static_cast<int>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), m.vertices.begin(), m.vertices.end());
        for (int i : m.indices) out.indices.push_back(base + i);
    }
}

}  // namespace

void CollectNavGeometry(const World& world, NavBakeInput& input) {
    std::vector<NavSurface*> surfaces;
    world.FindAll<NavSurface>(surfaces);
    std::vector<Collider*> colliders;
    TriangleMesh local;
    for (NavSurface* s : surfaces) {
        if (!s->enabled()) continue;
        GameObject& object = *s->entity();
        // Runs before the colliders are looked at, so a surface that ends up with no geometry
        // still takes a table entry.
        const int area = input.Area(s->area);
        if (area < 0) {
            Log::Error("NavSurface: area '" + s->area + "' is one more than the 16 a mesh can name; left out", s);
            continue;
        }
        colliders.clear();
        object.FindComponents<Collider>(colliders);
        // The buffers are shared by all surfaces; without clearing, the previous object's
        // triangles would be baked again under this one's area.
        local.vertices.clear();
        local.indices.clear();
        for (Collider* c : colliders)
            if (c->enabled()) ColliderTriangles(*c, local);
        // Also reached when the object's colliders are all disabled or of unsupported types.
        if (local.indices.empty()) {
            Log::Warning("NavSurface: object '" + object.Name() + "' has no collider to bake", s);
            continue;
        }
        const Matrix4 toWorld = object.placement().localToWorldMatrix();
        const int base = static_cast<int>(input.vertices.size());
        // The fourth component of 1 makes the object's translation apply.
        for (const Vector3& v : local.vertices) input.vertices.push_back(Vector3(toWorld * Vector4(v, 1)));
        for (int i : local.indices) input.indices.push_back(base + i);
        // One entry per triangle, as Validate in the bake demands.
        input.triangleAreas.insert(input.triangleAreas.end(), local.indices.size() / 3, area);
    }
}

std::filesystem::path BakeSceneFile(const TypeRegistry& types, const std::filesystem::path& contentRoot,
                                    std::string_view sceneName, const NavBakeSettings& settings,
                                    const std::function<void(World&)>& prepare) {
    World world(types, contentRoot);
    if (prepare) prepare(world);
    world.LoadScene(sceneName);
    const Scene& scene = world.activeScene();
    const auto& paths = world.manifest().scenePaths;
    // The output path comes from the manifest, so a scene without an entry stops here, before the
    // costly bake.
    if (scene.manifestIndex < 0 || static_cast<std::size_t>(scene.manifestIndex) >= paths.size())
        throw std::runtime_error(std::string(sceneName) + ": scene has no file in the manifest");
    NavBakeInput input;
    CollectNavGeometry(world, input);
    const Result<NavMeshData> baked = BakeNavMesh(input, settings);
    if (!baked) throw std::runtime_error(std::string(sceneName) + ": navigation bake failed: " + baked.error());
    std::filesystem::path file = contentRoot / paths[static_cast<std::size_t>(scene.manifestIndex)];
    file.replace_extension(".navmesh");
    baked->Write(file);
    return file;
}

}  // namespace Engine
