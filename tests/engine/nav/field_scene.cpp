/*
 * Builds a small content folder on disk for navigation tests and removes it again when the object
 * goes. The constructor registers the render, physics and navigation types, writes the manifest
 * and scene, and then bakes. That order matters, because the bake works from the registry and the
 * files already in the folder.
 */
#include "tests/engine/nav/field_scene.h"

#include <fstream>
#include <random>

#include "engine/nav/register_types.h"
#include "engine/navbake/scene_bake.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"

namespace NavTest {
namespace {

// The height field starts at its position, so x runs from -10 to -10 + 20 = 10, while boxes are
// centred: Road spans -2 ± 8, or -10 to 6, with its top at 0.1 + 0.1 = 0.2. Resolution 4 means 5 x
// 5 = 25 heights.
const char* kScene = R"({"objects": [
  {"id": 1, "name": "Ground", "position": [-10, 0, -10], "components": [
    {"type": "Engine.Physics.MeshCollider", "fields": {"HeightField": {"Resolution": 4, "Size": [20, 5, 20],
      "Heights": [0,0,0,0,0, 0,0,0,0,0, 0,0,0,0,0, 0,0,0,0,0, 0,0,0,0,0]}}},
    {"type": "Engine.NavSurface", "fields": {"Area": "Terrain"}}]},
  {"id": 2, "name": "Road", "position": [-2, 0.1, 0], "components": [
    {"type": "Engine.Physics.BoxCollider", "fields": {"Size": [16, 0.2, 2]}},
    {"type": "Engine.NavSurface", "fields": {"Area": "Road"}}]},
  {"id": 3, "name": "Rock", "position": [-5, 0.5, 5], "components": [
    {"type": "Engine.Physics.BoxCollider", "fields": {"Size": [2, 1, 2]}},
    {"type": "Engine.NavSurface", "fields": {"Area": "Not Walkable"}}]},
  {"id": 4, "name": "Crate", "position": [5, 0.5, -6], "components": [
    {"type": "Engine.Physics.BoxCollider", "fields": {"Size": [3, 1, 3]}},
    {"type": "Engine.NavSurface", "fields": {"Area": "Terrain"}}]}
]})";

}  // namespace

FieldContent::FieldContent() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("qf-nav-" + std::to_string(rd()));
    Engine::RegisterRenderTypes(registry);
    Engine::RegisterPhysicsTypes(registry);
    Engine::RegisterNavTypes(registry);
    Write("manifest.json", R"({"scenes": ["Field"]})");
    Write("scenes/Field.scene", kScene);
    Engine::BakeSceneFile(registry, dir, "Field");
}

FieldContent::~FieldContent() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void FieldContent::Write(const std::string& path, const std::string& text) const {
    const auto file = dir / path;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on file before
    // anything reads it.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace NavTest
