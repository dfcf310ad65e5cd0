#pragma once
// Opens a web address in the desktop's browser (SDL's URL opener). A run
// without a real display (headless: no video, or the offscreen or dummy
// driver) opens nothing and says so, so tests never start a browser.
#include <string_view>

#include "engine/core/result.h"

namespace Engine::Platform {

/// Asks the system to open `url`. Unsupported without a display; Refused for an
/// address that is not http(s); Failed when the system could not open it.
Status OpenUrl(std::string_view url);

}  // namespace Engine::Platform
