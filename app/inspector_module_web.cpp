// The browser build has no inspector: it is a developer's desktop tool, drawn
// over Dear ImGui, which the browser build's libraries do not include.
#include "app/app_services.h"

namespace Engine {

void AddInspectorModules(AppServices&) {}

}  // namespace Engine
