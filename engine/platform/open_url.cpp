/*
 * Hands a web address to SDL after two checks, scheme first and display second, so a refused
 * address reports Refused even on a headless run.
 */
#include "engine/platform/open_url.h"

#include <SDL2/SDL.h>

#include <string>

namespace Engine::Platform {

namespace {

bool HasDisplay() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name(driver);
    return name != "offscreen" && name != "dummy";
}

}  // namespace

Status OpenUrl(std::string_view url) {
    // A view need not end in a null character, but SDL_OpenURL takes a C string, hence the copy.
    const std::string address(url);
    // Only web addresses: content must not be able to start programs or open local files.
    if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0)
        return Status::Fail(ErrorCode::Refused, "not a web address: '" + address.substr(0, 60) + "'");
    if (!HasDisplay()) return Status::Fail(ErrorCode::Unsupported, "no display to open '" + address + "' on");
    // Zero means SDL passed the address on, not that a page loaded.
    if (SDL_OpenURL(address.c_str()) != 0)
        return Status::Fail(ErrorCode::Failed, "could not open '" + address + "': " + SDL_GetError());
    return Status();
}

}  // namespace Engine::Platform
