// The platform modules of the program, in the order they attach and poll.
// Window and renderer, physics, user interface and sound each add one factory
// here (see app/app_services.h).
#include "app/app_services.h"

namespace Engine {

void AddPlatformModules(AppServices& /*services*/) {}

}  // namespace Engine
