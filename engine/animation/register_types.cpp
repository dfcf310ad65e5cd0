/*
 * Ties the skeleton and foot lock components to the names the type registry knows them by.
 */
#include "engine/animation/register_types.h"

#include "engine/animation/foot_lock.h"
#include "engine/animation/skeleton.h"
#include "engine/reflect/describe.h"

namespace Engine {

void RegisterAnimationTypes(TypeRegistry& r) {
    Register<Skeleton>(r, "Engine.Skeleton");
    Register<FootLock>(r, "Engine.FootLock");
}

}  // namespace Engine
