/*
 * Enters both navigation components in the type registry, each under its own "Engine."-prefixed
 * name.
 */
#include "engine/nav/register_types.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/reflect/describe.h"

namespace Engine {

void RegisterNavTypes(TypeRegistry& r) {
    Register<NavMeshSurface>(r, "Engine.NavMeshSurface");
    Register<NavMeshAgent>(r, "Engine.NavMeshAgent");
}

}  // namespace Engine
