#pragma once

namespace Engine { class TypeRegistry; }

namespace Quillfen {

/// Registers the audio actions, the event manager and its storage, the reactive
/// sound components and the dialogue speech controller (after the core types).
void RegisterAudioTypes(Engine::TypeRegistry& registry);

}  // namespace Quillfen
