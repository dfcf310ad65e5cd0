/*
 * Lower-cases a copy of the device name and looks for each word as a substring, so "USB HEADSET 2"
 * matches through "headset"; an empty name matches nothing.
 */
#include "app/plugin/headset_name.h"

#include <cctype>
#include <string>

namespace Quillfen::Platform {

bool NameSuggestsHeadset(std::string_view deviceName) {
    std::string lower(deviceName);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view word : {"headphone", "headset", "earphone", "earbud", "hands-free", "handsfree"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace Quillfen::Platform
