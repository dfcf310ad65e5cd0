#include "services/utility/haptic_feedback.h"

#include <SDL2/SDL.h>

#include "engine/reflect/describe.h"

namespace Quillfen::Utility {
namespace {
constexpr float kStrength = 0.75f;
constexpr Uint32 kMilliseconds = 400;
}  // namespace

void HapticFeedback::Describe(Engine::TypeBuilder<HapticFeedback>& t) {
    t.Base<Engine::Asset>();
    t.Method("Vibrate", &HapticFeedback::Vibrate);
}

void HapticFeedback::Vibrate() {
    if (!subsystemUp) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
        subsystemUp = true;
    }
    if (!device && SDL_NumHaptics() > 0) {
        device = SDL_HapticOpen(0);
        if (device && SDL_HapticRumbleInit(device) != 0) {
            SDL_HapticClose(device);
            device = nullptr;
        }
    }
    if (device) SDL_HapticRumblePlay(device, kStrength, kMilliseconds);
}

void HapticFeedback::OnBeforeUnload() {
    if (device) SDL_HapticClose(device);
    device = nullptr;
    if (subsystemUp) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    subsystemUp = false;
}

}  // namespace Quillfen::Utility
