#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the collider components and their records.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace Engine
