/*
 * Ties the two component types to the full names, prefix included, that the registry receives.
 */
#include "engine/nav/register_types.h"

#include "engine/nav/nav_walker.h"
#include "engine/nav/nav_surface.h"
#include "engine/reflect/describe.h"

namespace Engine {

void RegisterNavTypes(TypeRegistry& r) {
    Register<NavSurface>(r, "Engine.NavSurface");
    Register<NavWalker>(r, "Engine.NavWalker");
}

}  // namespace Engine
