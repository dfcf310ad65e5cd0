#pragma once
// Registration of the render module's components, assets, records and enums,
// and of its file loaders.
namespace Engine {

class TypeRegistry;
class AssetDatabase;

void RegisterRenderTypes(TypeRegistry& registry);
/// ".png" pictures become Texture2D assets; ".gltf" and ".glb" models become Mesh assets;
/// ".skinmesh" files become SkinnedMesh assets.
void RegisterRenderLoaders(AssetDatabase& assets);

}  // namespace Engine
