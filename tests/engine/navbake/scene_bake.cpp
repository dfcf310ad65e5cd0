// The mesh of the active scene is loaded when the scene changes.
#include "engine/navbake/scene_bake.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/nav/nav_mesh.h"
#include "tests/engine/nav/field_scene.h"

using namespace Engine;

namespace {

// Switches from a scene with a baked mesh to one without, then tries to bake the second and
// expects a failure that leaves no file behind.
TEST(SceneBake, NavMeshFollowsTheActiveScene) {
    NavTest::FieldContent content;
    content.Write("manifest.json", R"({"scenes": ["Field", "Empty"]})");
    // The object has a surface but no collider, so a bake finds no geometry in it.
    content.Write("scenes/Empty.scene", R"({"objects": [{"id": 1, "name": "Lonely", "components": [
        {"type": "Engine.NavSurface", "fields": {"Area": "Terrain"}}]}]})");
    World world(content.types(), content.root());
    NavMesh navMesh;
    world.AddSystem(navMesh);
    world.LoadScene("Field");
    world.Step(0.02f);
    ASSERT_TRUE(navMesh.loaded());
    NavPoint hit;
    EXPECT_TRUE(navMesh.SnapToMesh({0, 0, 0}, 1, kAllNavAreas, hit));

    world.LoadScene("Empty");
    // The checks on the mesh follow a step, as the system takes up the new scene there.
    world.Step(0.02f);
    EXPECT_FALSE(navMesh.loaded()) << "a scene without a baked mesh has none";
    EXPECT_FALSE(navMesh.SnapToMesh({0, 0, 0}, 1, kAllNavAreas, hit));

    // Created before the bake so that it catches the warning, which names the object behind the
    // exception's general message.
    CapturingLogSink log;
    try {
        BakeSceneFile(content.types(), content.root(), "Empty");
        ADD_FAILURE() << "baked";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Empty: navigation bake failed: no walkable geometry");
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NavSurface: object 'Lonely' has no collider to bake"));
    EXPECT_FALSE(std::filesystem::exists(content.root() / "scenes/Empty.navmesh"));
}

}  // namespace
