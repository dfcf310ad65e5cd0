#pragma once

namespace Engine {
class TypeRegistry;

/// Registers the described types of every engine and game module (app/game_types.cpp).
void RegisterGameTypes(TypeRegistry& registry);
}  // namespace Engine
