/*
 * Starts SDL's haptics and the device on demand in Rumble, keeps both for later calls, and closes
 * the device before the subsystem.
 */
#include "engine/platform/vibrator.h"

#include <SDL2/SDL.h>

namespace Engine::Platform {

Vibrator::~Vibrator() {
    if (device) SDL_HapticClose(device);
    if (subsystemUp) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool Vibrator::Rumble(float strength, unsigned milliseconds) {
    if (!subsystemUp) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
        subsystemUp = true;
    }
    // A device that opens but cannot rumble is closed and left null, so the next call tries again.
    if (!device && SDL_NumHaptics() > 0) {
        device = SDL_HapticOpen(0);
        if (device && SDL_HapticRumbleInit(device) != 0) {
            SDL_HapticClose(device);
            device = nullptr;
        }
    }
    return device && SDL_HapticRumblePlay(device, strength, milliseconds) == 0;
}

}  // namespace Engine::Platform
