/*
 * The browser build's answer is constant, with nothing to look up.
 */
#include "engine/platform/display.h"

namespace Engine::Platform {

bool DisplayMayExist() { return true; }

}  // namespace Engine::Platform
