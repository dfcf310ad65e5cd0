#pragma once
// Whether an audio output device's name says it is worn on the head.
#include <string_view>

namespace Quillfen::Platform {

/// True when the name, in any letter case, holds "headphone", "headset",
/// "earphone", "earbud" or "hands-free"/"handsfree".
bool NameSuggestsHeadset(std::string_view deviceName);

}  // namespace Quillfen::Platform
