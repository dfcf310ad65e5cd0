#pragma once

namespace Engine {
class AssetDatabase;
class TypeRegistry;
}  // namespace Engine

namespace Engine::Audio {

/// Registers the sound components (AudioEmitter, AudioListener, SoundBankLoader).
void RegisterAudioTypes(TypeRegistry& registry);
/// Registers the ".audiobank" loader with the asset database.
void RegisterAudioLoaders(AssetDatabase& assets);

}  // namespace Engine::Audio
