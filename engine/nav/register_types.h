#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the navigation components (NavSurface, NavWalker).
void RegisterNavTypes(TypeRegistry& registry);

}  // namespace Engine
