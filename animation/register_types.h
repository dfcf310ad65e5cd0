#pragma once
// Registration of the motion clip records and assets, the pose animator and
// the clip file loader.
namespace Engine {
class AssetDatabase;
class TypeRegistry;
}  // namespace Engine

namespace Quillfen {

void RegisterAnimationTypes(Engine::TypeRegistry& registry);
/// ".moclip" files become MixamoMotionData assets.
void RegisterAnimationLoaders(Engine::AssetDatabase& assets);

}  // namespace Quillfen
