/*
 * Feeds small glTF texts to the model loader and checks the mesh or the error that comes back. The
 * tests build on one triangle held as a string, written whole or with pieces replaced to a
 * temporary file and loaded from there. Good files must give the right corners and winding; bad
 * ones must throw ContentError, with the file and mostly the reason found in its message. The
 * replacements match exact text, so a change to the triangle's spacing or key order must be
 * carried over to them.
 */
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

// Replaces a file of the same name in the system's temporary folder. The stream is a temporary, so
// it is flushed and closed at the end of its statement, before the caller gets the path and loads
// from it.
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
    // The node's translation is already applied to the vertices: 0 in the file plus 2 from the
    // node.
    EXPECT_FLOAT_EQ(m.vertices[0].position.z, 2);
    // The material's base colour factor arrives in the vertex colour with its number unchanged.
    EXPECT_FLOAT_EQ(m.vertices[0].color.y, 0.5f);
    // Its front (glTF +z side) is still clockwise seen from +z here: cross points to +z.
    Vector3 a = m.vertices[m.indices[0]].position, b = m.vertices[m.indices[1]].position,
            c = m.vertices[m.indices[2]].position;
    // With x negated the corners are (0,0,2), (-1,0,2) and (0,1,2). Taken in the file's order 0,
    // 1, 2 the cross product would be (0,0,-1), so this holds only if the loader also reverses the
    // order of the indices when it mirrors the positions.
    EXPECT_GT(glm::cross(b - a, c - a).z, 0);
}

TEST(GltfModel, AssetDatabaseLoadsModelsAndPictures) {
    auto world = Testing::MakeWorld();
    // Written to the path the database itself resolves the name to, and before the Load that has
    // to find it there.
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
    // 28 is the length of the text searched for, and the new text is just as long. Nine 16-bit
    // indices need 18 bytes where the view holds 6, so the file is sound JSON but its accessor
    // reads too far.
    outOfRange.replace(outOfRange.find("\"count\": 3, \"type\": \"SCALAR\""), 28, "\"count\": 9, \"type\": \"SCALAR\"");
    EXPECT_THROW(LoadGltfModel(Write("quillfen_short.gltf", outOfRange)), ContentError);
}

// Each case damages one reference or size in the triangle and expects an error that says which.
// The loader has to find the damage before it uses the number, since an index taken on trust would
// read outside its list.
TEST(GltfModel, EveryIndexAndCountIsCheckedAgainstItsList) {
    struct Case {
        const char* what;
        std::string from, to;  ///< Replaced in the triangle.
        std::string message;   ///< Part of the error, after the file's name.
        std::string from2 = {}, to2 = {};  ///< A second replacement, where one is not enough.
    };
    // Only the first match is replaced, so a `from` text carries enough of its neighbours to pick
    // the right place. The huge count asks for 4e18 * 12 = 4.8e19 bytes, more than 64 bits can
    // hold, so a plain multiplication would wrap. In the last case 13 nodes name their successor
    // four times each: 14 nodes stand for 4^13, about 67 million, copies of the mesh, which is why
    // instances need a limit and not just nodes.
    const Case cases[] = {
        {"view of a missing buffer", R"("buffer": 0, "byteOffset": 0)", R"("buffer": 5, "byteOffset": 0)",
         "buffer view 0 names buffer 5, not one of the file's 1 buffers"},
        {"accessor of a missing view", R"("bufferView": 0,)", R"("bufferView": 7,)",
         "accessor 0 names buffer view 7, not one of the file's 2 buffer views"},
        {"index accessor of a missing view", R"("bufferView": 1,)", R"("bufferView": -3,)",
         "accessor[1] invalid bufferView"},
        {"missing index accessor", R"("indices": 1)", R"("indices": 4)", "indices accessor out of bounds"},
        {"missing position accessor", R"("POSITION": 0)", R"("POSITION": 2)", "POSITION names accessor 2"},
        {"huge count", R"("count": 3, "type": "VEC3")", R"("count": 4000000000000000000, "type": "VEC3")",
         "accessor 0 reads past its buffer"},
        {"huge offset", R"("bufferView": 1, "componentType")", R"("bufferView": 1, "byteOffset": 18446744073709551000, "componentType")",
         "accessor 1 reads past its buffer"},
        {"view past its buffer", R"("byteOffset": 36, "byteLength": 6)", R"("byteOffset": 36, "byteLength": 60)",
         "accessor 1 reads past its buffer"},
        {"normals shorter than positions", R"("type": "SCALAR"}])",
         R"("type": "SCALAR"}, {"bufferView": 0, "componentType": 5126, "count": 2, "type": "VEC3"}])",
         "has fewer elements than POSITION", R"({"POSITION": 0})", R"({"POSITION": 0, "NORMAL": 2})"},
        {"float indices", R"("componentType": 5123)", R"("componentType": 5122)", "unsupported index type"},
        {"missing mesh", R"("mesh": 0,)", R"("mesh": 3,)", "bad mesh reference"},
        {"node used without bound", R"("nodes": [{"mesh": 0, "translation": [0, 0, 2]}])",
         R"("nodes": [{"children": [1, 1, 1, 1]}, {"children": [2, 2, 2, 2]}, {"children": [3, 3, 3, 3]},
                      {"children": [4, 4, 4, 4]}, {"children": [5, 5, 5, 5]}, {"children": [6, 6, 6, 6]},
                      {"children": [7, 7, 7, 7]}, {"children": [8, 8, 8, 8]}, {"children": [9, 9, 9, 9]},
                      {"children": [10, 10, 10, 10]}, {"children": [11, 11, 11, 11]}, {"children": [12, 12, 12, 12]},
                      {"children": [13, 13, 13, 13]}, {"mesh": 0}])",
         "more than 100000 node instances"},
    };
    for (const Case& c : cases) {
        std::string text = kTriangle;
        const std::size_t at = text.find(c.from);
        // A case whose text is no longer in the triangle would load an undamaged file, so the test
        // stops here and names it.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        // Searched for in the text as already changed by the first replacement. The short normals
        // need both steps: one adds an accessor with 2 elements, the other makes the primitive use
        // it as NORMAL.
        if (!c.from2.empty()) text.replace(text.find(c.from2), c.from2.size(), c.to2);
        const auto path = Write("quillfen_bad_index.gltf", text);
        try {
            LoadGltfModel(path);
            // Records the failure and carries on, so one case that loads does not hide the results
            // of those after it.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(path.string() + ": "), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(GltfModel, ABufferFileOutsideTheModelsFolderIsRefused) {
    const auto root = std::filesystem::temp_directory_path() / "quillfen_gltf_folder";
    std::filesystem::create_directories(root / "models");
    std::string text = kTriangle;
    // Cuts out the whole data URI, up to but not including its closing quote, so that a file name
    // can take its place and leave valid JSON.
    const std::string dataUri = text.substr(text.find("data:application"), text.find("\"}],") - text.find("data:application"));
    // The same 42 bytes (three corners, three indices) as a file beside the model, and one folder up.
    const float corners[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::uint16_t indices[3] = {0, 1, 2};
    for (const auto& folder : {root / "models", root}) {
        std::ofstream bin(folder / "triangle.bin", std::ios::binary);
        bin.write(reinterpret_cast<const char*>(corners), sizeof corners);
        bin.write(reinterpret_cast<const char*>(indices), sizeof indices);
    }
    struct Case {
        std::string uri;
        bool loads;
    };
    // The last two name the same readable file in the folder above, once by a relative and once by
    // an absolute path. It exists and holds good data, so a refusal can only come from where it
    // lies.
    const Case cases[] = {{"triangle.bin", true}, {"../triangle.bin", false}, {(root / "triangle.bin").string(), false}};
    for (const Case& c : cases) {
        std::string model = text;
        model.replace(model.find(dataUri), dataUri.size(), c.uri);
        const auto path = root / "models" / "outside.gltf";
        std::ofstream(path) << model;
        if (c.loads) {
            EXPECT_EQ(LoadGltfModel(path)->data().indices.size(), 3u) << c.uri;
            // Content folders are often given relative to where the program runs.
            const auto relative = std::filesystem::relative(path);
            ASSERT_TRUE(relative.is_relative()) << relative;
            EXPECT_EQ(LoadGltfModel(relative)->data().indices.size(), 3u) << relative;
            continue;
        }
        try {
            LoadGltfModel(path);
            ADD_FAILURE() << c.uri << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(path.string() + ": not a readable glTF model"), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Engine
