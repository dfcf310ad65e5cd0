#pragma once

namespace Engine {
class AssetDatabase;
class TypeRegistry;
}  // namespace Engine

namespace Engine::Audio {

/// Registers the sound components (SoundEmitter, SoundListener, SoundBankLoader), the
/// SoundBank asset and the FadeCurve enum (so game fields can author a fade's curve).
void RegisterAudioTypes(TypeRegistry& registry);
/// Registers the ".audiobank" loader with the asset database.
void RegisterAudioLoaders(AssetDatabase& assets);

}  // namespace Engine::Audio
