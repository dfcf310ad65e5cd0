#pragma once

namespace Engine {
class AssetDatabase;
class TypeRegistry;

/// Registers the described types of every engine and game module (app/game_types.cpp).
void RegisterGameTypes(TypeRegistry& registry);
/// Registers the loaders of the game's own content files, which every run that
/// reads a game scene needs: ".tree" behaviour trees, ".dialogue" scripts and
/// ".moclip" motion clips. (Pictures, models, fonts and sound banks come with
/// the renderer, the user interface and the sound engine.)
void RegisterGameLoaders(AssetDatabase& assets);
}  // namespace Engine
