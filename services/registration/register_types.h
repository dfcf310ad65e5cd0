#pragma once

namespace Engine { class TypeRegistry; }

namespace Quillfen {

/// Registers the remote configuration manager and its attribute records, the
/// position telemetry and its trace record, and the vibration asset.
void RegisterServicesTypes(Engine::TypeRegistry& registry);

}  // namespace Quillfen
