#pragma once
// Registration of the animation module's components.
namespace Engine {

class TypeRegistry;

void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace Engine
