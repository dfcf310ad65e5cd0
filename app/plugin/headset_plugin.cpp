// The desktop platform plug-in: reports headphones when the default audio
// output device's name says so (SDL's audio device list).
#include <SDL2/SDL.h>

#include "app/plugin/headset_name.h"
#include "services/platform/plugin_abi.h"

namespace {

struct DesktopPlatform {
    const QuillfenActivity* activity = nullptr;  ///< Given by the game; unused on the desktop.
};

bool DefaultOutputIsHeadset() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    char* name = nullptr;
    SDL_AudioSpec spec;
    bool headset = false;
    if (SDL_GetDefaultAudioInfo(&name, &spec, 0) == 0 && name) {
        headset = Quillfen::Platform::NameSuggestsHeadset(name);
        SDL_free(name);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return headset;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* QuillfenPlatform_instance() {
    static DesktopPlatform platform;
    return &platform;
}

__attribute__((visibility("default"))) void QuillfenPlatform_setContext(void* self, const QuillfenActivity* activity) {
    static_cast<DesktopPlatform*>(self)->activity = activity;
}

__attribute__((visibility("default"))) bool QuillfenPlatform_hasHeadset(void*) { return DefaultOutputIsHeadset(); }
}
