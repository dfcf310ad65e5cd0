#pragma once
// glTF 2.0 models (.gltf with its buffers, or .glb) as one Mesh: every
// triangle primitive of the default scene's nodes, with node transforms
// applied, converted to this world's left-handed axes (glTF's +z forward stays
// forward, its -x right becomes +x, fronts turn clockwise). Vertex colours are COLOR_0 times the
// material's base colour factor.
#include <filesystem>
#include <memory>

namespace Engine {

class Mesh;

/// Throws ContentError naming the file and what is wrong with it.
std::shared_ptr<Mesh> LoadGltfModel(const std::filesystem::path& file);

}  // namespace Engine
