#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the navigation components (NavMeshSurface, NavMeshAgent).
void RegisterNavTypes(TypeRegistry& registry);

}  // namespace Engine
