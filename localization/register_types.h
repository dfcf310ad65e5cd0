#pragma once

namespace Engine { class TypeRegistry; }

namespace Quillfen {

/// Registers the translation tables, the "Localizations" resource, translated
/// labels and the language command. After the core and UI types.
void RegisterLocalizationTypes(Engine::TypeRegistry& registry);

}  // namespace Quillfen
