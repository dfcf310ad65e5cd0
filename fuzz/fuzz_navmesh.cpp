// Navigation mesh files: read, handed to Detour, then asked the questions a tap asks.
#include "engine/content/content_error.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_mesh_path.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Quiet();
    const auto file = FuzzSupport::WriteScratch("scenes/Fuzz.navmesh", data, size);
    // Static, so each input is loaded into the same object the previous one used.
    static Engine::NavMesh mesh;
    try {
        mesh.LoadFile(file);
    } catch (const Engine::ContentError&) {
        return 0;
    }
    Engine::NavMeshPath path;
    Engine::NavPoint hit;
    // The first point equals the path's start, giving a query of zero length; the last lies about
    // 36 units away. Path and hit are reused between queries, so each call meets the previous
    // results.
    for (const Engine::Vector3 point : {Engine::Vector3(0, 0, 0), Engine::Vector3(5, 1, 5), Engine::Vector3(-20, 0, 30)}) {
        (void)mesh.SnapToMesh(point, 50, Engine::kAllNavAreas, hit);
        (void)mesh.CalculatePath(Engine::Vector3(0, 0, 0), point, Engine::kAllNavAreas, path);
    }
    return 0;
}
