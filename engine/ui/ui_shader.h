#pragma once
// The GLSL of the UI renderer.
namespace Engine::UI {

/// Reads UIVertex records from the storage block `vertices`, starting at
/// `firstVertex`, and maps pixels to clip space with `pixelToClip` (2/width, 2/height).
extern const char* const kUIVertexShader;
/// Samples `mainTexture` (an sRGB texture, read as linear), brings it back to
/// display values and multiplies it by the vertex colour; vertices with a
/// negative u take the colour alone.
extern const char* const kUIFragmentShader;

}  // namespace Engine::UI
