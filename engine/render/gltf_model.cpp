/*
 * Loads a glTF file and flattens its node tree into one mesh. LoadGltfModel parses the file
 * through callbacks that keep external buffers inside the model's folder, then hands the model to
 * Reader. AddNode walks the tree multiplying transforms, and AddPrimitive appends vertices already
 * moved into model space, so no node structure survives. Resolve must check an accessor before
 * Read or Index touches its bytes. Malformed data that these checks meet ends the load with a
 * ContentError naming the file.
 */
#include "engine/render/gltf_model.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include "engine/content/content_error.h"
#include "engine/render/mesh.h"

namespace Engine {
namespace {

// Textures are not used; skip decoding embedded pictures.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Returning true reports the picture as handled; false would make the loader treat it as a
    // failure.
    return true;
}

/// An accessor's elements, checked once against their buffer: every element read through
/// it lies inside the buffer.
struct Elements {
    const unsigned char* first = nullptr;  ///< Element 0.
    std::size_t stride = 0;                ///< Bytes from one element to the next.
    std::size_t count = 0;                 ///< Elements.
    int componentType = 0;                 ///< TINYGLTF_COMPONENT_TYPE_*.
    int componentSize = 0;                 ///< Bytes of one component.
    int components = 0;                    ///< Components of one element.
    // No check happens here: i must be below count, which is the range Resolve has verified.
    const unsigned char* At(std::size_t i) const { return first + i * stride; }
};

// Caps the total work where the depth limit alone cannot: if every node lists the next one twice,
// uses double per level and pass 100000 at the seventeenth level.
constexpr int kMaxNodeUses = 100000;

// Keeps references to the model and file name, so both must outlive it. The node count runs over
// the whole load, so each load needs a new Reader.
struct Reader {
    const tinygltf::Model& model;
    const std::string& file;
    int nodeUses = 0;  ///< Nodes visited so far, each use of a shared node counted.

    [[noreturn]] void Fail(const std::string& what) const { throw ContentError(file + ": " + what); }

    /// The entry `index` of `list`, or a failure "<what> <index> is not one of the file's N <listName>".
    template <class T>
    const T& Entry(const std::vector<T>& list, int index, const std::string& what, const char* listName) const {
        // The negative test comes first because the cast would turn -1 into a huge index. Optional
        // references use -1 for absent, so callers must rule that out before calling.
        if (index < 0 || static_cast<std::size_t>(index) >= list.size())
            Fail(what + " " + std::to_string(index) + ", not one of the file's " + std::to_string(list.size()) + " " + listName);
        return list[static_cast<std::size_t>(index)];
    }

    // Works out where the last element ends and compares that with the buffer. With view offset
    // 100, accessor offset 8 and three elements of three floats, start is 108, last is 24 and end
    // is 108 + 24 + 12 = 144, so the buffer needs at least 144 bytes.
    Elements Resolve(const tinygltf::Accessor& a, int accessorIndex) const {
        const std::string name = "accessor " + std::to_string(accessorIndex);
        const auto& view = Entry(model.bufferViews, a.bufferView, name + " names buffer view", "buffer views");
        const auto& buffer = Entry(model.buffers, view.buffer, "buffer view " + std::to_string(a.bufferView) + " names buffer", "buffers");
        Elements e;
        e.componentType = a.componentType;
        e.componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        e.components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        // The size helpers return -1 for codes they do not know, which would become an enormous
        // size once cast to unsigned.
        if (e.componentSize <= 0 || e.components <= 0) Fail(name + " has an unknown component type or element type");
        const std::size_t elementSize = static_cast<std::size_t>(e.componentSize) * static_cast<std::size_t>(e.components);
        // A stride of 0 means tightly packed elements; a larger one is used when attributes are
        // interleaved in one view.
        e.stride = view.byteStride ? view.byteStride : elementSize;
        e.count = a.count;
        // Every sum and product checked: sizes come from the file.
        std::size_t start = 0, last = 0, end = 0;
        // The last element adds its own size, not a full stride, because no padding need follow
        // it. The count > 0 test keeps count - 1 from wrapping round on an empty accessor.
        const bool overflow = __builtin_add_overflow(view.byteOffset, a.byteOffset, &start) ||
                              (e.count > 0 && __builtin_mul_overflow(e.count - 1, e.stride, &last)) ||
                              __builtin_add_overflow(start, last, &end) || __builtin_add_overflow(end, elementSize, &end);
        std::size_t viewEnd = 0;
        if (overflow || __builtin_add_overflow(view.byteOffset, view.byteLength, &viewEnd) || viewEnd > buffer.data.size() ||
            (e.count > 0 && end > buffer.data.size()))
            Fail(name + " reads past its buffer");
        e.first = buffer.data.data() + start;
        return e;
    }

    // Reads element i as up to four floats (normalised integers scaled to 0..1).
    void Read(const Elements& a, std::size_t i, float* out, int components) const {
        // Components the accessor lacks are filled with 1, so a colour stored as RGB comes out
        // opaque. Components beyond those asked for are ignored.
        const unsigned char* p = a.At(i);
        for (int c = 0; c < components; ++c) {
            if (c >= a.components) {
                out[c] = 1;
                continue;
            }
            const unsigned char* q = p + c * a.componentSize;
            switch (a.componentType) {
                // Values are copied out with memcpy because offsets taken from the file need not
                // be aligned for a float.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&out[c], q, 4); break;
                // Dividing by the type's maximum maps the full range onto 0..1: 255 gives 1 and 51
                // gives 0.2.
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[c] = *q / 255.0f; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t v;
                    std::memcpy(&v, q, 2);
                    out[c] = v / 65535.0f;
                    break;
                }
                default: Fail("unsupported component type in a vertex attribute");
            }
        }
    }

    // Widens the index to 32 bits without comparing it with the vertex count; AddPrimitive does
    // that for each value.
    std::uint32_t Index(const Elements& a, std::size_t i) const {
        const unsigned char* p = a.At(i);
        switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { std::uint16_t v; std::memcpy(&v, p, 2); return v; }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { std::uint32_t v; std::memcpy(&v, p, 4); return v; }
            default: Fail("unsupported index type");
        }
    }

    /// The checked elements of attribute `name`, or nothing when the primitive has none.
    std::optional<Elements> Attribute(const tinygltf::Primitive& p, const char* name) const {
        // Absence is a normal result here, so the caller decides whether the attribute is
        // required. A present attribute with a bad accessor still fails.
        auto it = p.attributes.find(name);
        if (it == p.attributes.end()) return std::nullopt;
        return Resolve(Entry(model.accessors, it->second, std::string(name) + " names accessor", "accessors"), it->second);
    }
    // Appends to what is already in out, so one mesh used by several nodes is stored once per use,
    // each copy with its own transform applied.
    void AddPrimitive(const tinygltf::Primitive& prim, const Matrix4& world, MeshData& out) const {
        // A mode of -1 means unset, which glTF defines as triangles. Points, lines, strips and
        // fans are skipped without an error.
        if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) return;
        const std::optional<Elements> position = Attribute(prim, "POSITION");
        if (!position) Fail("primitive without POSITION");
        const std::optional<Elements> normal = Attribute(prim, "NORMAL");
        const std::optional<Elements> uv = Attribute(prim, "TEXCOORD_0");
        const std::optional<Elements> color = Attribute(prim, "COLOR_0");
        // Attributes are read element by element alongside the positions.
        for (const std::optional<Elements>* other : {&normal, &uv, &color})
            if (*other && (*other)->count < position->count) Fail("a vertex attribute has fewer elements than POSITION");
        // White leaves vertex colours unchanged when there is no usable material. Otherwise the
        // material's base colour is baked into every vertex, since the material itself is not
        // kept.
        Vector4 factor(1);
        if (prim.material >= 0 && prim.material < static_cast<int>(model.materials.size())) {
            const auto& f = model.materials[static_cast<std::size_t>(prim.material)].pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4) factor = Vector4(f[0], f[1], f[2], f[3]);
        }
        // Normals need the inverse transpose to stay perpendicular under uneven scale: with x
        // scaled by 2, the direction (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(world));
        // File indices count from this primitive's first vertex, so they are shifted by the
        // vertices already stored: with 24 present, index 5 becomes 29. It must be taken before
        // the loop below adds more.
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        for (std::size_t i = 0; i < position->count; ++i) {
            Vertex v;
            float f[4];
            Read(*position, i, f, 3);
            v.position = Vector3(world * Vector4(f[0], f[1], f[2], 1));
            if (normal) {
                Read(*normal, i, f, 3);
                v.normal = glm::normalize(normalMatrix * Vector3(f[0], f[1], f[2]));
            }
            if (uv) {
                Read(*uv, i, f, 2);
                v.uv = {f[0], f[1]};
            }
            v.color = factor;
            if (color) {
                Read(*color, i, f, 4);
                v.color *= Vector4(f[0], f[1], f[2], f[3]);
            }
            out.vertices.push_back(v);
        }
        // Marks where this primitive's indices begin, so the trimming and winding change below
        // leave earlier primitives alone.
        const std::size_t first = out.indices.size();
        if (prim.indices >= 0) {
            const Elements idx = Resolve(Entry(model.accessors, prim.indices, "indices name accessor", "accessors"), prim.indices);
            for (std::size_t i = 0; i < idx.count; ++i) {
                std::uint32_t index = Index(idx, i);
                // Checked before the shift and against this primitive alone; a larger value could
                // otherwise land on another primitive's vertices.
                if (index >= position->count) Fail("index past the vertex count");
                out.indices.push_back(base + index);
            }
        } else {
            // Without an index list the vertices form triangles in stored order, three at a time.
            for (std::size_t i = 0; i < position->count; ++i) out.indices.push_back(base + static_cast<std::uint32_t>(i));
        }
        // glTF fronts are counter-clockwise, ours clockwise (the model looks the
        // same after the mirror, so its winding must be turned round).
        out.indices.resize(first + (out.indices.size() - first) / 3 * 3);
        // Trimming to whole triangles keeps t + 2 in range: 8 indices become 6. Swapping the last
        // two corners turns 0, 1, 2 into 0, 2, 1, which reverses the winding and keeps the first
        // corner.
        for (std::size_t t = first; t < out.indices.size(); t += 3) std::swap(out.indices[t + 1], out.indices[t + 2]);
    }

    // Visits a node and then its children, depth first. The depth limit also ends a cycle, where a
    // node is its own descendant and the recursion would never return.
    void AddNode(int index, const Matrix4& parent, MeshData& out, int depth) {
        if (index < 0 || index >= static_cast<int>(model.nodes.size()) || depth > 64) Fail("bad node reference");
        // Nodes shared by several parents are drawn once per use; a few levels of that multiply without bound.
        if (++nodeUses > kMaxNodeUses) Fail("more than " + std::to_string(kMaxNodeUses) + " node instances");
        const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(index)];
        Matrix4 local(1.0f);
        // Both glTF and glm store matrices column by column, so the 16 values are copied in order.
        // A full matrix replaces the separate translation, rotation and scale.
        if (node.matrix.size() == 16) {
            for (int i = 0; i < 16; ++i) glm::value_ptr(local)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        } else {
            // Each step multiplies on the right, giving translation * rotation * scale, so a
            // vertex is scaled first and moved last. An absent part leaves the identity in place.
            if (node.translation.size() == 3)
                local = glm::translate(local, Vector3(node.translation[0], node.translation[1], node.translation[2]));
            // glTF stores x, y, z, w while this constructor takes w first, hence element 3
            // leading.
            if (node.rotation.size() == 4)
                local *= glm::mat4_cast(Quaternion(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                                   static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
            if (node.scale.size() == 3) local = glm::scale(local, Vector3(node.scale[0], node.scale[1], node.scale[2]));
        }
        // The parent goes on the left, so the mirror passed in for root nodes is applied last,
        // after every transform from the file.
        Matrix4 world = parent * local;
        // A negative mesh index marks a node that only groups or places its children.
        if (node.mesh >= 0) {
            if (node.mesh >= static_cast<int>(model.meshes.size())) Fail("bad mesh reference");
            for (const auto& prim : model.meshes[static_cast<std::size_t>(node.mesh)].primitives) AddPrimitive(prim, world, out);
        }
        for (int child : node.children) AddNode(child, world, out, depth + 1);
    }
};

/// True when `path` lies inside the folder at `folder` (a std::filesystem::path): the files a
/// model names (external buffers) never reach outside the model's own folder.
bool InsideFolder(const std::string& path, void* folder) {
    // The folder is absolute, so the path must be too: a model named relative to the working
    // directory would otherwise read as lying outside its own folder.
    std::error_code failed;
    // Normalising first resolves ".." parts: with folder /m/a, the path /m/a/../b.bin becomes
    // /m/b.bin, whose relative form ../b.bin is refused.
    const std::filesystem::path normal = std::filesystem::absolute(path, failed).lexically_normal();
    if (failed) return false;
    const std::filesystem::path relative = normal.lexically_relative(*static_cast<const std::filesystem::path*>(folder));
    // An empty result means no relative path exists, for example between different drives, and
    // counts as outside.
    return !relative.empty() && *relative.begin() != ".." && relative.is_relative();
}

// A file outside the folder is reported as not existing, so the disk is not asked about it.
bool FileInsideFolder(const std::string& path, void* folder) {
    return InsideFolder(path, folder) && tinygltf::FileExists(path, nullptr);
}

// Repeats the folder test before reading, so the read does not depend on the existence callback
// having been called first.
bool ReadInsideFolder(std::vector<unsigned char>* out, std::string* error, const std::string& path, void* folder) {
    if (!InsideFolder(path, folder)) {
        if (error) *error += path + " lies outside the model's folder\n";
        return false;
    }
    return tinygltf::ReadWholeFile(out, error, path, nullptr);
}

}  // namespace

std::shared_ptr<Mesh> LoadGltfModel(const std::filesystem::path& file) {
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    // Made absolute to match the paths InsideFolder compares. The callbacks receive its address,
    // so it must stay alive and unchanged until loading is finished.
    std::filesystem::path folder = std::filesystem::absolute(file).lexically_normal().parent_path();
    loader.SetFsCallbacks({FileInsideFolder, tinygltf::ExpandFilePath, ReadInsideFolder, tinygltf::WriteWholeFile, &folder});
    std::string error, warning;
    const std::string name = file.string();
    // Only the exact extension .glb selects the binary container; anything else is parsed as JSON
    // text.
    bool ok = file.extension() == ".glb" ? loader.LoadBinaryFromFile(&model, &error, &warning, name)
                                         : loader.LoadASCIIFromFile(&model, &error, &warning, name);
    if (!ok) throw ContentError(name + ": not a readable glTF model (" + (error.empty() ? "unknown error" : error) + ")");
    Reader reader{model, name};
    // The mirror in x turns glTF's right-handed axes into ours.
    const Matrix4 mirror = glm::scale(Matrix4(1.0f), Vector3(-1, 1, 1));
    MeshData data;
    // A negative default means the file names none, so the first scene is used.
    int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    // With no scene at this index, each mesh is added once under the mirror alone, without node
    // transforms, so a file holding only meshes still loads.
    if (scene < static_cast<int>(model.scenes.size())) {
        for (int node : model.scenes[static_cast<std::size_t>(scene)].nodes) reader.AddNode(node, mirror, data, 0);
    } else {
        for (const auto& mesh : model.meshes)
            for (const auto& prim : mesh.primitives) reader.AddPrimitive(prim, mirror, data);
    }
    // Reached also when every primitive was skipped for its mode, so a model of only lines or
    // points is an error and not an empty mesh.
    if (data.indices.empty()) throw ContentError(name + ": glTF model has no triangles");
    auto mesh = std::make_shared<Mesh>();
    mesh->SetData(std::move(data));
    return mesh;
}

}  // namespace Engine
