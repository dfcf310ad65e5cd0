#include "engine/render/gltf_model.h"

#include <fstream>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/content/content_error.h"
#include "engine/render/mesh.h"
#include "gl_test_context.h"

namespace Engine {
namespace {

// One triangle (0,0,0) (1,0,0) (0,1,0), counter-clockwise seen from +z as glTF
// wants front faces, under a node moved 2 along +z, with a base colour.
const char* kTriangle = R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0, "translation": [0, 0, 2]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0.25, 1]}}],
  "buffers": [{"byteLength": 42,
    "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIA"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                  {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                 "min": [0, 0, 0], "max": [1, 1, 0]},
                {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]
})";

std::filesystem::path Write(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path) << text;
    return path;
}

TEST(GltfModel, LoadsNodesIntoThisWorldsAxes) {
    auto mesh = LoadGltfModel(Write("quillfen_triangle.gltf", kTriangle));
    const MeshData& m = mesh->data();
    ASSERT_EQ(m.vertices.size(), 3u);
    ASSERT_EQ(m.indices.size(), 3u);
    // glTF's +x is to the left of an asset looking at us along -z; here it is -x.
    EXPECT_FLOAT_EQ(m.vertices[1].position.x, -1);
    EXPECT_FLOAT_EQ(m.vertices[2].position.y, 1);
    EXPECT_FLOAT_EQ(m.vertices[0].position.z, 2);
    EXPECT_FLOAT_EQ(m.vertices[0].color.y, 0.5f);
    // Its front (glTF +z side) is still clockwise seen from +z here: cross points to +z.
    Vector3 a = m.vertices[m.indices[0]].position, b = m.vertices[m.indices[1]].position,
            c = m.vertices[m.indices[2]].position;
    EXPECT_GT(glm::cross(b - a, c - a).z, 0);
}

TEST(GltfModel, AssetDatabaseLoadsModelsAndPictures) {
    auto world = Testing::MakeWorld();
    std::ofstream(world->assets().Resolve("triangle.gltf")) << kTriangle;
    Ref<Mesh> mesh = world->assets().Load<Mesh>("triangle.gltf");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->data().indices.size(), 3u);
    EXPECT_EQ(world->assets().Load<Mesh>("triangle.gltf").Get(), mesh.Get());  // one instance per file
}

TEST(GltfModel, BrokenFilesNameTheFile) {
    auto path = Write("quillfen_broken.gltf", "{ not json");
    try {
        LoadGltfModel(path);
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("quillfen_broken.gltf"), std::string::npos) << e.what();
    }
    std::string outOfRange = kTriangle;
    outOfRange.replace(outOfRange.find("\"count\": 3, \"type\": \"SCALAR\""), 28, "\"count\": 9, \"type\": \"SCALAR\"");
    EXPECT_THROW(LoadGltfModel(Write("quillfen_short.gltf", outOfRange)), ContentError);
}

}  // namespace
}  // namespace Engine
