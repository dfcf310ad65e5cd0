#pragma once
// Baking the navigation mesh of a scene: the geometry of every active object
// that carries a NavSurface, in its area. The `navbake` tool runs
// BakeSceneFile for the scenes it is given; tests call the same functions.
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/navbake/nav_bake.h"

namespace Engine {

class World;
class TypeRegistry;

/// Appends the walkable geometry of the world's loaded scenes to `input`, in
/// world space. Logs a warning for a surface without colliders and an error
/// for an area beyond the 16 a mesh can name (its geometry is then left out).
void CollectNavGeometry(const World& world, NavBakeInput& input);

/// Loads scene `sceneName` of the content folder, bakes it and writes
/// "<scene>.navmesh" beside the scene file. `prepare` runs on the loading world
/// before the scene loads (asset loaders, ...). Returns the file written; throws
/// ContentError (loading) or std::runtime_error (baking, writing) naming the scene.
std::filesystem::path BakeSceneFile(const TypeRegistry& types, const std::filesystem::path& contentRoot,
                                    std::string_view sceneName, const NavBakeSettings& settings = {},
                                    const std::function<void(World&)>& prepare = {});

}  // namespace Engine
