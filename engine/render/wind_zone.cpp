/*
 * Describes a component with one float field, Main, for reflection.
 */
#include "engine/render/wind_zone.h"

#include "engine/reflect/describe.h"

namespace Engine {

void WindZone::Describe(TypeBuilder<WindZone>& t) {
    t.Base<Component>();
    t.Field("Main", &WindZone::Main);
}

}  // namespace Engine
