/*
 * Registers the component's base and its area name as the field "Area".
 */
#include "engine/nav/nav_surface.h"

#include "engine/reflect/describe.h"

namespace Engine {

void NavSurface::Describe(TypeBuilder<NavSurface>& t) {
    t.Base<Component>();
    t.Field("Area", &NavSurface::area);
}

}  // namespace Engine
