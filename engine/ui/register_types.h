#pragma once
// Registration of the user-interface types and file loaders.
namespace Engine {
class TypeRegistry;
class AssetDatabase;

/// Registers the widgets, their enums and records, and the Font asset as "Engine.UI.*".
/// Needs the render module's Engine.Texture2D (sprites) registered first.
void RegisterUITypes(TypeRegistry& registry);

/// Lets `assets` load fonts (".ttf" files) as Engine::UI::Font.
void RegisterUILoaders(AssetDatabase& assets);

}  // namespace Engine
