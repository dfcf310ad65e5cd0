/*
 * Looks for a display only through environment variables; one that is set but empty counts as
 * unset.
 */
#include "engine/platform/display.h"

#include <cstdlib>

namespace Engine::Platform {
namespace {
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}
}  // namespace

bool DisplayMayExist() { return Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

}  // namespace Engine::Platform
