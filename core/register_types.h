#pragma once

namespace Engine { class TypeRegistry; }

namespace Quillfen {

/// Registers the shared values, events, listeners, invokers and the save store,
/// and the save types of the records they save.
void RegisterCoreTypes(Engine::TypeRegistry& registry);

}  // namespace Quillfen
