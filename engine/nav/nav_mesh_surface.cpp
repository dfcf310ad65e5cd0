/*
 * Describes the surface component's base type and Area field to the reflection builder.
 */
#include "engine/nav/nav_mesh_surface.h"

#include "engine/reflect/describe.h"

namespace Engine {

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& t) {
    t.Base<Component>();
    t.Field("Area", &NavMeshSurface::area);
}

}  // namespace Engine
