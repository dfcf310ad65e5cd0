#pragma once

namespace Engine {

class TypeRegistry;

/// Registers the collider components and their records (after RegisterRenderTypes:
/// mesh colliders refer to render meshes).
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace Engine
